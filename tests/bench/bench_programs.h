// The two programs that the benchmarks compare, each started in a state of its own.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "bench_support.h"
#include "support/driver.h"

namespace bench {

// vltn.exe from a fresh folder with the recording ECef.dll and fresh settings, following `player`
// ("1" KuGou, "2" Fanxing, "3" 网易云). Ended when this goes.
class VeltrinRun {
 public:
  explicit VeltrinRun(const char* player);
  ~VeltrinRun();
  VeltrinRun(const VeltrinRun&) = delete;
  VeltrinRun& operator=(const VeltrinRun&) = delete;

  // GetTickCount64 just before CreateProcess.
  ULONGLONG StartTick() const { return startTick_; }
  // Until the start-up has run to its end: Run logged and ZD stored.
  bool WaitForStartUp(std::chrono::milliseconds timeout = 20s);
  const e2e::ProgramFolder& Folder() const { return folder_; }
  size_t Navigations() const { return folder_.BrowserCalls("LoadUrl").size(); }

 private:
  e2e::ProgramFolder folder_;
  ULONGLONG startTick_ = 0;
  std::unique_ptr<e2e::RunningProgram> program_;
};

// The empty window program, telling its tick once its window shows. Ended when this goes.
class EmptyWindowRun {
 public:
  EmptyWindowRun();
  ~EmptyWindowRun();
  EmptyWindowRun(const EmptyWindowRun&) = delete;
  EmptyWindowRun& operator=(const EmptyWindowRun&) = delete;

  ULONGLONG StartTick() const { return startTick_; }
  std::optional<ULONGLONG> WaitUntilVisible(std::chrono::milliseconds timeout = 20s);

 private:
  std::string logPath_;
  ULONGLONG startTick_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

// Another bench_driver.exe that keeps `fillers` hidden top-level windows of a class of its own and,
// if asked, KuGou's main window showing one song after them. Ended when this goes.
class WindowHolderRun {
 public:
  WindowHolderRun(int fillers, bool withKuGou);
  WindowHolderRun(const WindowHolderRun&) = delete;
  WindowHolderRun& operator=(const WindowHolderRun&) = delete;

  // Until all its windows are made.
  bool WaitUntilReady(std::chrono::milliseconds timeout = 60s);
  DWORD ProcessId() const { return process_.ProcessId(); }

 private:
  int windows_;
  ChildProcess process_;
};

}  // namespace bench
