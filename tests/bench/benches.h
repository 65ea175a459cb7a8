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

// One span of idle time: vltn.exe (following KuGou) and the empty window program, started side by
// side, as the kernel counts their live threads' time on a CPU and wake-ups.
struct IdleSpan {
  int seconds = 0;
  unix_side::CpuTime program;
  unix_side::CpuTime guiThread;  // vltn.exe's first thread
  unix_side::CpuTime empty;
  unix_side::CpuTime wine;  // wineserver, Wine's own programs and Xvfb, shared by both (ticks)
  std::string loadAverage;  // at the span's end
};
struct IdleScenario {
  std::string name;
  int desktopWindows = 0;       // top-level windows that EnumWindows gave, Wine's own included
  std::vector<IdleSpan> spans;  // none when the scenario could not be set up
};
struct IdlePlan {
  int spanSeconds = 60;
  int spansWithoutPlayer = 3;
  int otherProgramWindows = 1000;
};
struct IdleFigures {
  IdleScenario withoutPlayer;      // KuGou chosen, no player runs
  IdleScenario besideManyWindows;  // the same, beside another program's top-level windows
  IdleScenario songPlaying;        // KuGou shows one song and leaves it
};
IdleFigures MeasureIdle(const IdlePlan& plan);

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
  Series enumerationMs;  // of EnumWindows walking every top-level window, doing nothing with them
  bool foundKuGou = false;
};
ScanFigures MeasureScanOverOwnWindows(int fillers, int scans);
ScanFigures MeasureScanOverAnotherProcessWindows(int fillers, int scans);
// The driver's mode for the above and for the idle figures: creates the windows, KuGou's last if
// asked, and keeps them until it is ended.
int HoldWindows(int fillers, bool withKuGou);

// The shipped i686 files, from the release build that VELTRIN_RELEASE_BUILD names (a Unix path).
struct ShippedSizes {
  std::string folder;           // empty when not given
  long long programBytes = -1;  // -1 when the file is missing
  long long libraryBytes = -1;
};
ShippedSizes MeasureShippedSizes();

}  // namespace bench
