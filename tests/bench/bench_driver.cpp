// Benchmarks of vltn.exe under Wine, against an empty Win32 window program where a comparison
// makes sense: start-up, idle cost (no player, beside many windows of another program, one song
// playing), song-change latency per player, one timed wait, one KuGou scan, the shipped files'
// sizes; then every figure that has a goal beside it.
//   bench_driver.exe [--quick]            all of them; --quick for a short trial of the harness
//   bench_driver.exe --hold-windows N [--without-kugou]
//                                         (internal) keeps N hidden windows and KuGou's until ended
// Needs VELTRIN_VLTN_EXE and VELTRIN_RECORDING_ECEF, as the end-to-end tests do.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "benches.h"

namespace bench {
namespace {

// The default amount of each measurement. QuickPlan fills these same fields by position, so the
// order of these members is the order its braces follow.
struct Plan {
  int starts = 10;
  IdlePlan idle;
  int songChanges = 40;
  int timedWaits = 20;
  int fillerWindows = 1000;
  int scans = 100;
};

// Positional: 2 starts, the idle plan {5, 3, 1000}, 5 song changes, 4 timed waits, 1000 filler
// windows and 20 scans. The filler windows stay at 1000, so the quick scans face as many windows
// as the full plan's.
Plan QuickPlan() { return {2, {5, 3, 1000}, 5, 4, 1000, 20}; }

// Idle goals, in the unit noted beside each. The song-playing scenario has a wake-up goal only,
// and PrintGoals hands IdleRows 0 as its CPU goal, so no CPU row is printed for it.
constexpr double kIdleWakeUpsGoal = 9;          // a second
constexpr double kIdleCpuGoalMs = 75;           // a minute
constexpr double kManyWindowsWakeUpsGoal = 10;  // a second
constexpr double kManyWindowsCpuGoalMs = 100;   // a minute
constexpr double kSongPlayingWakeUpsGoal = 15;  // a second
// Judged on the median scan over another process's windows. The latency goals apply to every
// song-change series except those that WaitsOnPurpose sets apart.
constexpr double kScanGoalMs = 1;
constexpr double kLatencyMedianGoalMs = 350;
constexpr double kLatencyMaxGoalMs = 650;
// Compared with the shipped files' byte counts. A size below zero gets a no-figure row instead of
// a verdict.
constexpr double kProgramSizeGoal = 260000;  // bytes, shipped i686 build
constexpr double kLibrarySizeGoal = 170000;

// Progress goes to stderr and is flushed at once, so it shows while a long measurement runs and
// stays apart from the report on stdout.
void Progress(const char* step) {
  std::fprintf(stderr, "bench: %s\n", step);
  std::fflush(stderr);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Gives 0 when the denominator is zero or negative, so a run with no usable empty-program median
// prints a ratio of 0.00 instead of dividing by zero.
double Ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0; }

// Fixed decimals: Fixed(350, 0) gives "350" and Fixed(0.4213, 3) gives "0.421". Text longer than
// 63 characters would be cut by snprintf.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Printed first, because the start-up and latency figures below are only as fine as this step.
void PrintClock(const TickClock& clock) {
  std::printf(
      "Clock of the start-up and latency figures: GetTickCount64, which steps here by %.0f ms as a rule\n"
      "(finest step seen %.0f ms): each of those figures is good to about one step.\n\n",
      clock.usualStepMs, clock.finestStepMs);
}

void PrintStartup(const StartupFigures& figures) {
  std::printf("a. Start-up, from CreateProcess                     starts   median      min      max\n");
  const auto row = [](const char* name, const Series& series) {
    std::printf("   %-48s %6d %8.0f %8.0f %8.0f ms\n", name, series.Count(), series.Median(), series.Min(),
                series.Max());
  };
  row("vltn.exe to BrowCreate", figures.programToBrowserMs);
  row("vltn.exe to Run (start-up done)", figures.programToRunMs);
  row("empty window program to its window visible", figures.emptyToVisibleMs);
  // For example, medians of 900 ms and 300 ms print 3.00.
  std::printf("   ratio of the medians, BrowCreate / empty window visible: %.2f\n",
              Ratio(figures.programToBrowserMs.Median(), figures.emptyToVisibleMs.Median()));
  // This line appears only when at least one start failed.
  if (figures.failedStarts) std::printf("   starts that failed: %d\n", figures.failedStarts);
  std::printf("\n");
}

// Rates over the span's length in seconds: 450 wake-ups in a 30 s span give 15 a second. PerMinute
// scales CPU ms instead, so 25 ms in 30 s gives 25 * 60 / 30 = 50 ms a minute.
double PerSecond(double count, const IdleSpan& span) { return count / span.seconds; }
double PerMinute(double ms, const IdleSpan& span) { return ms * 60.0 / span.seconds; }

void PrintIdle(const IdleFigures& figures) {
  std::printf(
      "b. Idle, vltn.exe following KuGou with the empty window program started beside it: the kernel's counts\n"
      "   for the live threads of each program's Unix process. Wake-ups: voluntary + involuntary context\n"
      "   switches (preempted: the involuntary part); CPU: time on a CPU (schedstat).\n"
      "                                                          wake-ups a second            CPU ms a minute\n"
      "   scenario                                       span  vltn.exe    GUI preempted  empty  vltn.exe   empty  "
      "Wine+Xvfb  load average\n");
  // The three scenarios in a fixed order. A scenario that produced no spans gets a single line
  // saying so and no per-span rows.
  for (const IdleScenario* scenario : {&figures.withoutPlayer, &figures.besideManyWindows, &figures.songPlaying}) {
    if (scenario->spans.empty()) {
      std::printf("   %-46s could not be set up; no figures\n", scenario->name.c_str());
      continue;
    }
    int number = 0;
    for (const IdleSpan& span : scenario->spans) {
      // Each span gets its own numbered row, with every rate taken over that span's own length, so
      // spans of different lengths stay comparable.
      std::printf("   %-46s %4d %9.1f %6.1f %9.1f %6.1f %9.1f %7.1f %10.0f  %s\n", scenario->name.c_str(), ++number,
                  PerSecond(span.program.wakeUps, span), PerSecond(span.guiThread.wakeUps, span),
                  PerSecond(span.program.preemptions, span), PerSecond(span.empty.wakeUps, span),
                  PerMinute(span.program.runMs, span), PerMinute(span.empty.runMs, span),
                  PerMinute(span.wine.countedMs, span), span.loadAverage.c_str());
    }
    // The span list is not empty here, since the empty case was skipped above. The length is taken
    // from the first span.
    std::printf("   %-46s %d top-level windows on the desktop, %d s a span\n", "", scenario->desktopWindows,
                scenario->spans.front().seconds);
  }
  std::printf(
      "   (Wine+Xvfb: wineserver, Wine's own programs and the X server, shared by both programs; clock ticks)\n\n");
}

// A song with "(" is looked up 500 ms later on purpose: no goal for it.
bool WaitsOnPurpose(const SongChangeFigures& series) { return series.series.find('(') != std::string::npos; }

// Met only when the median and maximum latency are both within bounds and no change was missed,
// looked up at a wrong address or followed by an extra navigation. One wrong address fails an
// otherwise fast series.
bool MeetsLatencyGoals(const SongChangeFigures& series) {
  return series.latencyMs.Median() <= kLatencyMedianGoalMs && series.latencyMs.Max() <= kLatencyMaxGoalMs &&
         series.missed == 0 && series.wrongAddress == 0 && series.extraNavigations == 0;
}

void PrintSongChanges(const std::vector<SongChangeFigures>& figures) {
  std::printf("c. Song change to its LoadUrl               changes   median      max  missed  wrong  extra\n");
  for (const SongChangeFigures& series : figures) {
    // A series whose name holds "(" is marked apart here in place of a verdict.
    std::printf("   %-40s %7d %8.0f %8.0f %7d %6d %6d   %s\n", series.series.c_str(), series.changes,
                series.latencyMs.Median(), series.latencyMs.Max(), series.missed, series.wrongAddress,
                series.extraNavigations,
                WaitsOnPurpose(series) ? "(500 ms wait on purpose; apart)" : Verdict(MeetsLatencyGoals(series)));
  }
  std::printf("   goals: median <= %.0f ms, max <= %.0f ms per player; changes spaced 600-1200 ms at random\n\n",
              kLatencyMedianGoalMs, kLatencyMaxGoalMs);
}

void PrintTimedWait(const TimedWaitFigures& quiet, const TimedWaitFigures& busy) {
  std::printf(
      "d. TimedWait(stop, 500) on its own thread       waits      wall min   median      max    "
      "CPU median      max  wake-ups  GetThreadTimes\n");
  const auto row = [](const char* name, const TimedWaitFigures& figures) {
    std::printf("   %-42s %5d %13.1f %8.1f %8.1f %13.3f %8.3f %9.1f %10.0f ms\n", name, figures.wallMs.Count(),
                figures.wallMs.Min(), figures.wallMs.Median(), figures.wallMs.Max(), figures.runMs.Median(),
                figures.runMs.Max(), figures.wakeUps.Median(), figures.threadTimesMs);
  };
  row("no events", quiet);
  char name[64];
  // The busy row's name carries that run's own count of events per wait.
  std::snprintf(name, sizeof name, "%d messages posted to it per wait", busy.eventsPerWait);
  row(name, busy);
  // Met only when the shortest wall time of both runs is above 500 ms, so a single early return in
  // either run prints MISSED.
  std::printf(
      "   CPU and wake-ups per wait from the kernel's counts for the thread, less those of telling it to\n"
      "   wait (%.3f ms, %.0f wake-ups); GetThreadTimes over all the waits, in 10 ms steps.\n"
      "   Returns after more than 500 ms every time: %s\n\n",
      quiet.stepCost.runMs, quiet.stepCost.wakeUps, Verdict(quiet.wallMs.Min() > 500 && busy.wallMs.Min() > 500));
}

void PrintScans(const ScanFigures& own, const ScanFigures& other) {
  std::printf(
      "e. ScanForKuGouMainWindow                    windows  scans   median      max  found   "
      "EnumWindows alone, median\n");
  const auto row = [](const char* name, const ScanFigures& figures) {
    // A scan that did not find KuGou shows NO in this column.
    std::printf("   %-40s %7d %6d %8.3f %8.3f  %-5s %11.3f ms\n", name, figures.windows, figures.scanMs.Count(),
                figures.scanMs.Median(), figures.scanMs.Max(), figures.foundKuGou ? "yes" : "NO",
                figures.enumerationMs.Median());
  };
  row("windows of the scanning process", own);
  row("windows of another process (real use)", other);
  std::printf("   (windows: all top-level windows that EnumWindows gave, Wine's own included)\n\n");
}

void PrintSizes(const ShippedSizes& sizes) {
  // An empty folder means no release build was named. The section then ends with that note.
  if (sizes.folder.empty()) {
    std::printf("f. Shipped i686 files: no release build given (VELTRIN_RELEASE_BUILD)\n\n");
    return;
  }
  std::printf("f. Shipped i686 files in %s\n", sizes.folder.c_str());
  std::printf("   vltn.exe %lld bytes, ECef.dll %lld bytes (-1: missing)\n\n", sizes.programBytes, sizes.libraryBytes);
}

// Every figure that has a goal, one row each, beside the empty window program where it ran too.
class GoalTable {
 public:
  // Constructing the table prints its header, so it must be made before any Row or Missing call.
  GoalTable() {
    std::printf(
        "Goals                                                             vltn.exe             empty window   goal\n");
  }
  void Row(const std::string& figure, const std::string& measured, const std::string& beside, const std::string& goal,
           bool met) {
    std::printf("  %-63s %-20s %-14s %-16s %s\n", figure.c_str(), measured.c_str(), beside.c_str(), goal.c_str(),
                Verdict(met));
  }
  // For a figure with nothing measured: the row names it and carries no verdict.
  void Missing(const std::string& figure) { std::printf("  %-63s no figure\n", figure.c_str()); }
};

// The idle figures of a scenario: median of its spans, with their range when there are several.
struct SpanFigures {
  Series programWakeUps, emptyWakeUps, programCpuMs, emptyCpuMs;
};

// Computes each span's rates as PrintIdle does, so a goal-table median is the median of that
// scenario's per-span rows in section b.
SpanFigures OfSpans(const IdleScenario& scenario) {
  SpanFigures figures;
  for (const IdleSpan& span : scenario.spans) {
    figures.programWakeUps.Add(PerSecond(span.program.wakeUps, span));
    figures.emptyWakeUps.Add(PerSecond(span.empty.wakeUps, span));
    figures.programCpuMs.Add(PerMinute(span.program.runMs, span));
    figures.emptyCpuMs.Add(PerMinute(span.empty.runMs, span));
  }
  return figures;
}

// The median with one decimal, plus the range when more than one value fed the series. Values 7.9,
// 8.2 and 9.4 print "8.2 (7.9-9.4)"; a single span prints just "8.2".
std::string WithSpread(const Series& series) {
  std::string text = Fixed(series.Median(), 1);
  if (series.Count() > 1) text += " (" + Fixed(series.Min(), 1) + "-" + Fixed(series.Max(), 1) + ")";
  return text;
}

void IdleRows(GoalTable& table, const IdleScenario& scenario, double wakeUpsGoal, double cpuGoalMs) {
  // The median and range note is added to the row name only when several spans were taken.
  const std::string spans = scenario.spans.size() > 1
                                ? ", median (range) of " + std::to_string(scenario.spans.size()) + " spans"
                                : std::string();
  if (scenario.spans.empty()) {
    table.Missing(scenario.name);
    return;
  }
  const SpanFigures figures = OfSpans(scenario);
  // The verdict rests on the program's median alone. The empty program's figures are shown beside
  // it only for comparison.
  table.Row(scenario.name + ": wake-ups/s" + spans, WithSpread(figures.programWakeUps),
            WithSpread(figures.emptyWakeUps), "<= " + Fixed(wakeUpsGoal, 0),
            figures.programWakeUps.Median() <= wakeUpsGoal);
  // A CPU goal of 0 means there is none, and no CPU row is printed.
  if (cpuGoalMs > 0) {
    table.Row(scenario.name + ": CPU ms/min" + spans, WithSpread(figures.programCpuMs), WithSpread(figures.emptyCpuMs),
              "<= " + Fixed(cpuGoalMs, 0), figures.programCpuMs.Median() <= cpuGoalMs);
  }
}

void PrintGoals(const IdleFigures& idle, const ScanFigures& otherScan,
                const std::vector<SongChangeFigures>& songChanges, const ShippedSizes& sizes) {
  GoalTable table;
  IdleRows(table, idle.withoutPlayer, kIdleWakeUpsGoal, kIdleCpuGoalMs);
  IdleRows(table, idle.besideManyWindows, kManyWindowsWakeUpsGoal, kManyWindowsCpuGoalMs);
  IdleRows(table, idle.songPlaying, kSongPlayingWakeUpsGoal, 0);
  // The row name carries the window count that was actually measured.
  const std::string scanName =
      "KuGou scan, " + std::to_string(otherScan.windows) + " windows of another process, ms: median (max)";
  if (otherScan.scanMs.Empty()) {
    table.Missing(scanName);
  } else {
    table.Row(scanName, Fixed(otherScan.scanMs.Median(), 3) + " (" + Fixed(otherScan.scanMs.Max(), 3) + ")", "",
              "<= " + Fixed(kScanGoalMs, 0), otherScan.foundKuGou && otherScan.scanMs.Median() <= kScanGoalMs);
  }
  for (const SongChangeFigures& series : songChanges) {
    // Series set apart by WaitsOnPurpose get no goal row.
    if (WaitsOnPurpose(series)) continue;
    table.Row("change to lookup, " + series.series + ", ms: median / max",
              Fixed(series.latencyMs.Median(), 0) + " / " + Fixed(series.latencyMs.Max(), 0), "",
              "<= " + Fixed(kLatencyMedianGoalMs, 0) + " / " + Fixed(kLatencyMaxGoalMs, 0), MeetsLatencyGoals(series));
  }
  const auto sizeRow = [&](const char* name, long long bytes, double goal) {
    // A negative count means the file was not found. It gets a no-figure row instead of comparing
    // -1 with the goal.
    if (bytes < 0) {
      table.Missing(name);
    } else {
      table.Row(name, std::to_string(bytes), "", "<= " + Fixed(goal, 0), bytes <= goal);
    }
  };
  sizeRow("shipped i686 vltn.exe, bytes", sizes.programBytes, kProgramSizeGoal);
  sizeRow("shipped i686 ECef.dll, bytes", sizes.libraryBytes, kLibrarySizeGoal);
}

// Every measurement runs before any printing, so the progress lines on stderr come during the run
// and the report on stdout arrives as one block. The result is 0 whatever the verdicts are.
int RunAll(const Plan& plan) {
  // Without /proc the run still goes on; it only warns that the CPU figures will read zero.
  if (!unix_side::ProcReadable()) Progress("warning: /proc is not readable through Z:, CPU figures will be zero");
  Progress("clock");
  const TickClock clock = MeasureTickClock();
  Progress("a. start-up");
  const StartupFigures startup = MeasureStartup(plan.starts);
  Progress("b. idle");
  const IdleFigures idle = MeasureIdle(plan.idle);
  Progress("c. song changes");
  const std::vector<SongChangeFigures> songChanges = MeasureSongChanges(plan.songChanges, 20260);
  Progress("d. timed wait");
  // The same measurement twice, differing only in its second argument. The two runs feed the quiet
  // and busy rows of section d.
  const TimedWaitFigures quietWait = MeasureTimedWait(plan.timedWaits, 0ms);
  const TimedWaitFigures busyWait = MeasureTimedWait(plan.timedWaits, 20ms);
  Progress("e. KuGou scan");
  const ScanFigures ownScan = MeasureScanOverOwnWindows(plan.fillerWindows, plan.scans);
  const ScanFigures otherScan = MeasureScanOverAnotherProcessWindows(plan.fillerWindows, plan.scans);
  const ShippedSizes sizes = MeasureShippedSizes();

  PrintClock(clock);
  PrintStartup(startup);
  PrintIdle(idle);
  PrintSongChanges(songChanges);
  PrintTimedWait(quietWait, busyWait);
  PrintScans(ownScan, otherScan);
  PrintSizes(sizes);
  PrintGoals(idle, otherScan, songChanges, sizes);
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // WindowHolderRun starts this same program as a second process in this mode. The mode needs
  // exactly the count, or the count and one more argument.
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--hold-windows") == 0) {
    // Any fourth argument other than --without-kugou keeps KuGou's window. The count is read with
    // atoi, so text that is not a number gives 0 fillers.
    const bool withKuGou = argc == 3 || std::strcmp(argv[3], "--without-kugou") != 0;
    return bench::HoldWindows(std::atoi(argv[2]), withKuGou);
  }
  const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
  // Any other argument, or more than one, prints the usage and exits with 2.
  if (argc > 1 && !quick) {
    std::fprintf(stderr, "usage: bench_driver.exe [--quick]\n");
    return 2;
  }
  return bench::RunAll(quick ? bench::QuickPlan() : bench::Plan{});
}
