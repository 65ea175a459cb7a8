/*
 * Starts and ends the programs the benchmarks measure: vltn.exe with a chosen player, the empty
 * window program, and a second copy of this driver that holds windows. VeltrinRun and
 * EmptyWindowRun record GetTickCount64 just before their process starts. Each wrapper's wait
 * method polls with PumpUntil until the program gives a sign that can be read from outside:
 * recorded browser calls and a settings value, a line in a log file, or a count of its top-level
 * windows.
 */
#include "bench_programs.h"

#include <fstream>

#include "benches.h"

namespace bench {

// The settings store is cleared and the player is written under BFQ before the program starts, so
// the program starts with that choice. startTick_ is taken just before the start, so the measured
// times include process creation.
VeltrinRun::VeltrinRun(const char* player) {
  e2e::settings_store::Clear();
  e2e::settings_store::Write("BFQ", player);
  startTick_ = GetTickCount64();
  program_ = std::make_unique<e2e::RunningProgram>(folder_);
}

VeltrinRun::~VeltrinRun() {
  // Ended as the user ends it. Killed, it would leave its notification-area icon to Wine's explorer,
  // which then blocks for 2 s and with it the next program's first window call.
  if (program_->Running()) {
    program_->ClickCloseButton();
    program_->WaitForExit(15s);
  }
}

bool VeltrinRun::WaitForStartUp(std::chrono::milliseconds timeout) {
  // Both signs must be seen in turn: a Run call among the browser calls recorded in the program's
  // folder, then ZD reading "1". Each wait gets the whole timeout, so the worst case is twice the
  // timeout.
  return PumpUntil([&] { return !folder_.BrowserCalls("Run").empty(); }, timeout) &&
         PumpUntil([] { return e2e::settings_store::Read("ZD") == "1"; }, timeout);
}

EmptyWindowRun::EmptyWindowRun() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The log name carries the driver's process id, and any old file of that name is deleted first,
  // so a stale "Visible" line cannot end the wait early.
  logPath_ = std::string(temp) + "vltn-bench-empty-" + std::to_string(GetCurrentProcessId()) + ".log";
  DeleteFileA(logPath_.c_str());
  // Both paths are quoted, so spaces in the driver or temp folder do not split the command line.
  const std::string commandLine = "\"" + DriverFolder() + "\\" + kEmptyWindowName + "\" \"" + logPath_ + "\"";
  startTick_ = GetTickCount64();
  process_ = std::make_unique<ChildProcess>(commandLine);
}

EmptyWindowRun::~EmptyWindowRun() {
  // The child process object is released before its log is deleted.
  process_.reset();
  DeleteFileA(logPath_.c_str());
}

std::optional<ULONGLONG> EmptyWindowRun::WaitUntilVisible(std::chrono::milliseconds timeout) {
  std::optional<ULONGLONG> visible;
  PumpUntil(
      [&] {
        // The log is reopened on each poll and only its first word and number are read. The tick
        // counts only when that word is Visible.
        std::ifstream log(logPath_);
        std::string word;
        unsigned long long tick = 0;
        if (log >> word >> tick && word == "Visible") visible = tick;
        return visible.has_value();
      },
      timeout);
  return visible;
}

namespace {

struct WindowsOfProcess {
  DWORD processId = 0;
  int count = 0;
};

// Called for each top-level window. It always returns TRUE, so the enumeration covers every
// window.
BOOL CALLBACK CountWindowOfProcess(HWND window, LPARAM found) {
  auto* windows = reinterpret_cast<WindowsOfProcess*>(found);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == windows->processId) ++windows->count;
  return TRUE;
}

}  // namespace

// Expects one window per filler, plus KuGou's when it is asked for: 1000 fillers with KuGou make
// 1001. The process is this driver in its --hold-windows mode, and it gets --without-kugou only
// when KuGou's window is not wanted, matching how main parses it.
WindowHolderRun::WindowHolderRun(int fillers, bool withKuGou)
    : windows_(fillers + (withKuGou ? 1 : 0)),
      process_("\"" + DriverFolder() + "\\" + kDriverName + "\" --hold-windows " + std::to_string(fillers) +
               (withKuGou ? "" : " --without-kugou")) {}

bool WindowHolderRun::WaitUntilReady(std::chrono::milliseconds timeout) {
  // A holder process that did not start fails at once. Otherwise the wait polls until the holder
  // owns at least the expected count of top-level windows.
  if (!process_.Started()) return false;
  return PumpUntil(
      [&] {
        WindowsOfProcess found{process_.ProcessId()};
        EnumWindows(CountWindowOfProcess, reinterpret_cast<LPARAM>(&found));
        return found.count >= windows_;
      },
      timeout);
}

}  // namespace bench
