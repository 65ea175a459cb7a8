/*
 * Loads a library on the first request for one of its commands, looks the command up, and ends the
 * program with a message when either cannot be found. Each DllLibrary guards its module with its
 * own lock. A library that loads is also recorded in a process-wide list under a second lock, and
 * UnloadDllCommandLibraries releases every recorded module and empties that list. A later Command
 * call loads the library again and records it again.
 */
#include "platform/dll_commands.h"

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace {

std::vector<DllLibrary*>& LoadedLibraries() {
  static std::vector<DllLibrary*> libraries;
  return libraries;
}
SRWLOCK g_loadedLock = SRWLOCK_INIT;

constexpr char kLibraryMissing[] =
    "\xCE\xDE\xB7\xA8\xBC\xD3\xD4\xD8\xB6\xAF\xCC\xAC\xC1\xB4\xBD\xD3\xBF\xE2\xA1\xB0";  // "无法加载动态链接库“"
constexpr char kLibraryMissingCommand[] =
    "\xA1\xB1\xA3\xAC\xD5\xD2\xB2\xBB\xB5\xBD\xC3\xFC\xC1\xEE\xA1\xB0";                // "”，找不到命令“"
constexpr char kLibraryPrefix[] = "\xB6\xAF\xCC\xAC\xC1\xB4\xBD\xD3\xBF\xE2\xA1\xB0";  // "动态链接库“"
constexpr char kCommandMissing[] =
    "\xA1\xB1\xD6\xD0\xD5\xD2\xB2\xBB\xB5\xBD\xC3\xFC\xC1\xEE\xA1\xB0";  // "”中找不到命令“"
constexpr char kSentenceEnd[] =
    "\xA1\xB1\xA1\xA3\xB3\xCC\xD0\xF2\xBD\xAB\xCD\xCB\xB3\xF6\xA1\xA3";  // "”。程序将退出。"

// Tries the program's folder first, then the system folder; the bare name is never handed to the
// loader's default search. Null when both loads fail or the system folder cannot be read.
HMODULE LoadFromTrustedFolders(const char* fileName) {
  std::string inProgramFolder = runtime::ProgramFolder() + "\\" + fileName;
  // The altered search path makes the library's own dependencies resolve beside it.
  if (HMODULE module = LoadLibraryExA(inProgramFolder.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
    return module;
  }
  char systemFolder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryA(systemFolder, MAX_PATH);
  // 0 means failure; a value of MAX_PATH or more is the size the path would need, so the buffer
  // holds no complete path.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::string inSystemFolder = std::string(systemFolder, length) + "\\" + fileName;
  return LoadLibraryExA(inSystemFolder.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

DllLibrary::DllLibrary(const char* fileName) : fileName_(fileName) {}

FARPROC DllLibrary::Command(const char* commandName) {
  HMODULE module = nullptr;
  {
    // The check and the load happen under the library's own lock, so two threads asking at once
    // load it once and record it once.
    ScopedExclusiveLock lock(lock_);
    if (!module_) {
      module_.Reset(LoadFromTrustedFolders(fileName_));
      if (module_) {
        ScopedExclusiveLock loadedLock(g_loadedLock);
        LoadedLibraries().push_back(this);
      }
    }
    module = module_.Get();
  }

  // The message parts are joined around the library's file name and the command name.
  if (!module) {
    runtime::FatalError(std::string(kLibraryMissing) + fileName_ + kLibraryMissingCommand + commandName + kSentenceEnd);
  }
  FARPROC command = GetProcAddress(module, commandName);
  if (!command) {
    runtime::FatalError(std::string(kLibraryPrefix) + fileName_ + kCommandMissing + commandName + kSentenceEnd);
  }
  return command;
}

void UnloadDllCommandLibraries() {
  ScopedExclusiveLock loadedLock(g_loadedLock);
  for (DllLibrary* library : LoadedLibraries()) {
    ScopedExclusiveLock lock(library->lock_);
    library->module_.Reset();
  }
  LoadedLibraries().clear();
}
