// The measurements, each against what the text asks of it. Figures in milliseconds.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "bench_support.h"
#include "unix_processes.h"

namespace bench {

inline constexpr char kProgramName[] = "vltn.exe";
inline constexpr char kEmptyWindowName[] = "empty_window.exe";
inline constexpr char kDriverName[] = "bench_driver.exe";

// How finely GetTickCount64 steps here: the smallest and the most frequent step seen over a
// busy second.
struct TickClock {
  double finestStepMs = 0;
  double usualStepMs = 0;
};
TickClock MeasureTickClock();

// From just before CreateProcess to the program's BrowCreate and Run (the recording library's
// log) and to the empty window program's window showing, on GetTickCount64's clock.
struct StartupFigures {
  Series programToBrowserMs;
  Series programToRunMs;
  Series emptyToVisibleMs;
  int failedStarts = 0;
};
StartupFigures MeasureStartup(int starts);

// CPU used since the idle measurement began.
struct IdleCpu {
  int seconds = 0;
  unix_side::CpuTime program;
  unix_side::CpuTime firstThread;  // the GUI thread
  double threadTimesMs = 0;        // GetThreadTimes summed over its threads: Windows' own view
  unix_side::CpuTime wine;         // wineserver and Wine's own programs
  unix_side::CpuTime xServer;
};
struct IdleFigures {
  std::vector<IdleCpu> program;
  std::vector<IdleCpu> empty;
  bool found = false;
};
IdleFigures MeasureIdle(const std::vector<int>& checkpointSeconds);

// From a player's change of song to the LoadUrl call for it.
struct SongChangeFigures {
  std::string series;
  Series latencyMs;
  int changes = 0;
  int missed = 0;  // no navigation within 5 s
  int wrongAddress = 0;
  int extraNavigations = 0;
};
std::vector<SongChangeFigures> MeasureSongChanges(int changesPerSeries, unsigned seed);

// TimedWait(stop, 500) on a thread of its own; optionally with a message posted to that thread
// every `eventInterval`.
struct TimedWaitFigures {
  Series wallMs;
  // Per wait, as the kernel counts them for the thread, less what telling it to wait costs.
  Series runMs;
  Series wakeUps;
  unix_side::CpuTime stepCost;  // median of the same steps without the wait
  double threadTimesMs = 0;     // GetThreadTimes of the thread over all waits (10 ms steps)
  int eventsPerWait = 0;
};
TimedWaitFigures MeasureTimedWait(int waits, std::chrono::milliseconds eventInterval);

// ScanForKuGouMainWindow over many top-level windows, one of them KuGou's.
struct ScanFigures {
  int windows = 0;  // that EnumWindows gave
  Series scanMs;
  Series enumerationMs;  // of EnumWindows filling the scan's window list alone
  bool foundKuGou = false;
};
ScanFigures MeasureScanOverOwnWindows(int fillers, int scans);
ScanFigures MeasureScanOverAnotherProcessWindows(int fillers, int scans);
// The driver's mode for the above: creates the windows and keeps them until it is ended.
int HoldWindows(int fillers);

}  // namespace bench
