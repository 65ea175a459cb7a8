// Commands of a DLL, bound on their first call. The library is looked for in the program folder,
// then in System32, never on PATH or in the current folder, so that a planted copy elsewhere is
// not picked up. A missing library or command is fatal: the runtime's error box names both and
// the process ends with exit code -1.
#pragma once

#include <windows.h>

#include <atomic>

#include "platform/scoped_win.h"

class DllLibrary {
 public:
  explicit DllLibrary(const char* fileName);
  DllLibrary(const DllLibrary&) = delete;
  DllLibrary& operator=(const DllLibrary&) = delete;

  // Safe from any thread.
  FARPROC Command(const char* commandName);

 private:
  friend void UnloadDllCommandLibraries();
  const char* fileName_;
  SRWLOCK lock_ = SRWLOCK_INIT;
  UniqueModule module_;
};

// A typed command of a DllLibrary, resolved once.
template <typename Function>
class DllCommand {
 public:
  DllCommand(DllLibrary& library, const char* name) : library_(library), name_(name) {}

  Function Get() {
    Function function = function_.load(std::memory_order_acquire);
    if (!function) {
      function = reinterpret_cast<Function>(reinterpret_cast<void*>(library_.Command(name_)));
      function_.store(function, std::memory_order_release);
    }
    return function;
  }

 private:
  DllLibrary& library_;
  const char* name_;
  std::atomic<Function> function_{nullptr};
};

// Frees every library loaded for DLL commands; part of ending the program.
void UnloadDllCommandLibraries();
