// What the benchmarks share: the figures of a series, waits that keep the driver's own windows
// answering, and a program started for the length of one measurement.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/scoped_win.h"

namespace bench {

using namespace std::chrono_literals;

class Series {
 public:
  void Add(double value) { values_.push_back(value); }
  int Count() const { return static_cast<int>(values_.size()); }
  bool Empty() const { return values_.empty(); }
  double Median() const;
  double Min() const;
  double Max() const;

 private:
  std::vector<double> values_;
};

// Waits while dispatching the driver's messages: the players' windows live on the driver's thread.
void PumpFor(std::chrono::milliseconds duration);
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Milliseconds on QueryPerformanceCounter's clock.
double PreciseNowMs();
double FileTimeMs(const FILETIME& time);

// All top-level windows that EnumWindows gives, Wine's own included.
int TopLevelWindowCount();

// The folder of the driver, which holds the empty window program too.
std::string DriverFolder();

// A program started with a command line; ended, if it still runs, when this goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& commandLine);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_.Valid(); }
  DWORD ProcessId() const { return processId_; }

 private:
  UniqueHandle process_;
  DWORD processId_ = 0;
};

}  // namespace bench
