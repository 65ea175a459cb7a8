#include "platform/runtime.h"

#include <atomic>
#include <vector>

#include "platform/dll_commands.h"
#include "platform/file_system.h"
#include "platform/text_conversion.h"
#include "platform/tray_icon.h"

namespace runtime {
namespace {

std::string g_programFolder;
std::string g_executableFileName;
void (*g_releaseRoutine)() = nullptr;
std::vector<void (*)()> g_endingSteps;
std::atomic<bool> g_eventsDelivered{true};
std::atomic<bool> g_ending{false};

constexpr char kErrorCaption[] = "\xD4\xCB\xD0\xD0\xCA\xB1\xB4\xED\xCE\xF3";  // "运行时错误"

[[noreturn]] void EndWithRelease(int exitCode) {
  g_eventsDelivered = false;
  // A second end (say, from a handler still on the stack) must not release twice.
  if (!g_ending.exchange(true)) {
    for (auto step : g_endingSteps) step();
    if (g_releaseRoutine) g_releaseRoutine();
    UnloadDllCommandLibraries();
  }
  ExitProcess(static_cast<UINT>(exitCode));
}

std::wstring ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void StartUp() {
  // Split in UTF-16: in the ANSI form the second byte of a GBK character can be a backslash.
  const std::wstring full = ModuleFileName();
  const size_t slash = full.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : full.substr(0, slash);
  g_programFolder = AnsiFromUtf16(folder);
  g_executableFileName = AnsiFromUtf16(slash == std::wstring::npos ? full : full.substr(slash + 1));
  SetCurrentDirectoryW(folder.c_str());
}

const std::string& ProgramFolder() { return g_programFolder; }
const std::string& ExecutableFileName() { return g_executableFileName; }

void RegisterReleaseRoutine(void (*routine)()) { g_releaseRoutine = routine; }
void RegisterEndingStep(void (*step)()) { g_endingSteps.push_back(step); }

bool EventsDelivered() { return g_eventsDelivered; }

void EndProgram(int exitCode) { EndWithRelease(exitCode); }
void EndAfterMessageLoop(int exitCode) { EndWithRelease(exitCode); }

void FatalError(const std::string& message) {
  g_eventsDelivered = false;
  // The process ends without its windows' ordinary ending: their icons go first.
  DeleteAllTrayIcons();
  MessageBoxA(nullptr, message.c_str(), kErrorCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(static_cast<UINT>(-1));
}

int ShowNotice(const std::string& text, UINT style) {
  return MessageBoxA(nullptr, text.c_str(), kInfoCaption, style | MB_TASKMODAL);
}

}  // namespace runtime
