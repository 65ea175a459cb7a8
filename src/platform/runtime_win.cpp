#include "platform/runtime.h"

#include <atomic>
#include <vector>

#include "platform/dll_commands.h"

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

}  // namespace

void StartUp() {
  char path[MAX_PATH * 2] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, length);
  size_t slash = full.find_last_of('\\');
  g_programFolder = slash == std::string::npos ? std::string() : full.substr(0, slash);
  g_executableFileName = slash == std::string::npos ? full : full.substr(slash + 1);
  SetCurrentDirectoryA(g_programFolder.c_str());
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
  MessageBoxA(nullptr, message.c_str(), kErrorCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(static_cast<UINT>(-1));
}

int ShowNotice(const std::string& text, UINT style) {
  return MessageBoxA(nullptr, text.c_str(), kInfoCaption, style | MB_TASKMODAL);
}

}  // namespace runtime
