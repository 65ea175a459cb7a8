// Benchmarks of vltn.exe under Wine, against an empty Win32 window program where a comparison
// makes sense: start-up, idle CPU, song-change latency per player, one timed wait, one KuGou scan.
//   bench_driver.exe [--quick]            all of them; --quick for a short trial of the harness
//   bench_driver.exe --hold-windows N     (internal) keeps N hidden windows and KuGou's until ended
// Needs VELTRIN_VLTN_EXE and VELTRIN_RECORDING_ECEF, as the end-to-end tests do.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "benches.h"

namespace bench {
namespace {

struct Plan {
  int starts = 10;
  std::vector<int> idleCheckpointSeconds{30, 60};
  int songChanges = 50;
  int timedWaits = 20;
  int fillerWindows = 1000;
  int scans = 200;
};

Plan QuickPlan() { return {2, {3, 6}, 5, 4, 1000, 20}; }

constexpr double kLatencyMedianGoalMs = 550;
constexpr double kLatencyMaxGoalMs = 1050;
constexpr double kIdleRatioGoal = 1.2;
constexpr double kScanGoalMs = 1;

void Progress(const char* step) {
  std::fprintf(stderr, "bench: %s\n", step);
  std::fflush(stderr);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

double Ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0; }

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
  std::printf("   ratio of the medians, BrowCreate / empty window visible: %.2f\n",
              Ratio(figures.programToBrowserMs.Median(), figures.emptyToVisibleMs.Median()));
  if (figures.failedStarts) std::printf("   starts that failed: %d\n", figures.failedStarts);
  std::printf("\n");
}

void PrintIdle(const IdleFigures& figures) {
  if (!figures.found) {
    std::printf("b. Idle CPU: a program could not be found under /proc; no figures.\n\n");
    return;
  }
  std::printf(
      "b. Idle CPU after start-up (vltn.exe follows KuGou, no player runs), user+kernel of the Unix\n"
      "   process behind each program            CPU, scheduler  CPU, ticks  %% of a core  wake-ups/s\n");
  for (size_t at = 0; at < figures.program.size(); ++at) {
    const IdleCpu& program = figures.program[at];
    const IdleCpu& empty = figures.empty[at];
    const double seconds = program.seconds;
    const auto row = [&](const char* name, const unix_side::CpuTime& cpu) {
      std::printf("   %-36s %12.3f ms %8.0f ms %11.3f %11.1f\n", name, cpu.runMs, cpu.countedMs,
                  100.0 * cpu.runMs / (seconds * 1000.0), cpu.wakeUps / seconds);
    };
    char name[64];
    std::snprintf(name, sizeof name, "over %d s: vltn.exe", program.seconds);
    row(name, program.program);
    std::snprintf(name, sizeof name, "over %d s: empty window program", program.seconds);
    row(name, empty.program);
    const bool isGoalSpan = &program == &figures.program.back();
    const char* verdict = isGoalSpan ? "" : "(goal on the longest span only)";
    if (empty.program.runMs > 0.05) {
      const double ratio = program.program.runMs / empty.program.runMs;
      if (isGoalSpan) verdict = Verdict(ratio <= kIdleRatioGoal);
      std::printf("   ratio vltn.exe / empty window: %.2f   goal <= %.1f: %s\n", ratio, kIdleRatioGoal, verdict);
    } else {
      if (isGoalSpan) verdict = Verdict(program.program.runMs <= kIdleRatioGoal * empty.program.runMs);
      std::printf(
          "   ratio vltn.exe / empty window: unbounded, the empty window used no CPU to speak of   "
          "goal <= %.1f: %s\n",
          kIdleRatioGoal, verdict);
    }
    const unix_side::CpuTime& gui = program.firstThread;
    const unix_side::CpuTime others = program.program - gui;
    std::printf("   vltn.exe's GUI thread %.3f ms, %.1f wake-ups/s; its other threads %.3f ms, %.1f wake-ups/s\n",
                gui.runMs, gui.wakeUps / seconds, others.runMs, others.wakeUps / seconds);
    std::printf("   GetThreadTimes summed over the threads (10 ms steps): vltn.exe %.0f ms, empty %.0f ms\n",
                program.threadTimesMs, empty.threadTimesMs);
    std::printf(
        "   Wine's own processes (wineserver, services, explorer, ...; ticks): %.0f ms while vltn.exe idles,\n"
        "   %.0f ms while the empty window idles; Xvfb %.0f and %.0f ms\n",
        program.wine.countedMs, empty.wine.countedMs, program.xServer.countedMs, empty.xServer.countedMs);
    const double programSystem = program.program.countedMs + program.wine.countedMs + program.xServer.countedMs;
    const double emptySystem = empty.program.countedMs + empty.wine.countedMs + empty.xServer.countedMs;
    std::printf("   the whole Wine system (program + Wine's own + Xvfb; ticks): %.0f ms against %.0f ms, ratio %.2f\n",
                programSystem, emptySystem, Ratio(programSystem, emptySystem));
  }
  std::printf("\n");
}

void PrintSongChanges(const std::vector<SongChangeFigures>& figures) {
  std::printf("c. Song change to its LoadUrl               changes   median      max  missed  wrong  extra\n");
  for (const SongChangeFigures& series : figures) {
    const bool withParenthesis = series.series.find('(') != std::string::npos;
    const bool met = series.latencyMs.Median() <= kLatencyMedianGoalMs && series.latencyMs.Max() <= kLatencyMaxGoalMs &&
                     series.missed == 0 && series.wrongAddress == 0 && series.extraNavigations == 0;
    std::printf("   %-40s %7d %8.0f %8.0f %7d %6d %6d   %s\n", series.series.c_str(), series.changes,
                series.latencyMs.Median(), series.latencyMs.Max(), series.missed, series.wrongAddress,
                series.extraNavigations, withParenthesis ? "(500 ms wait on purpose; apart)" : Verdict(met));
  }
  std::printf("   goals: median <= %.0f ms, max <= %.0f ms; changes spaced 600-1200 ms at random\n\n",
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
  std::snprintf(name, sizeof name, "%d messages posted to it per wait", busy.eventsPerWait);
  row(name, busy);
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
    std::printf("   %-40s %7d %6d %8.3f %8.3f  %-5s %11.3f ms   goal <= 1 ms: %s\n", name, figures.windows,
                figures.scanMs.Count(), figures.scanMs.Median(), figures.scanMs.Max(),
                figures.foundKuGou ? "yes" : "NO", figures.enumerationMs.Median(),
                Verdict(figures.scanMs.Median() <= kScanGoalMs));
  };
  row("windows of the scanning process", own);
  row("windows of another process (real use)", other);
  std::printf("   (windows: all top-level windows that EnumWindows gave, Wine's own included)\n");
}

int RunAll(const Plan& plan) {
  if (!unix_side::ProcReadable()) Progress("warning: /proc is not readable through Z:, CPU figures will be zero");
  Progress("clock");
  const TickClock clock = MeasureTickClock();
  Progress("a. start-up");
  const StartupFigures startup = MeasureStartup(plan.starts);
  Progress("b. idle CPU");
  const IdleFigures idle = MeasureIdle(plan.idleCheckpointSeconds);
  Progress("c. song changes");
  const std::vector<SongChangeFigures> songChanges = MeasureSongChanges(plan.songChanges, 20260);
  Progress("d. timed wait");
  const TimedWaitFigures quietWait = MeasureTimedWait(plan.timedWaits, 0ms);
  const TimedWaitFigures busyWait = MeasureTimedWait(plan.timedWaits, 20ms);
  Progress("e. KuGou scan");
  const ScanFigures ownScan = MeasureScanOverOwnWindows(plan.fillerWindows, plan.scans);
  const ScanFigures otherScan = MeasureScanOverAnotherProcessWindows(plan.fillerWindows, plan.scans);

  PrintClock(clock);
  PrintStartup(startup);
  PrintIdle(idle);
  PrintSongChanges(songChanges);
  PrintTimedWait(quietWait, busyWait);
  PrintScans(ownScan, otherScan);
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--hold-windows") == 0) return bench::HoldWindows(std::atoi(argv[2]));
  const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
  if (argc > 1 && !quick) {
    std::fprintf(stderr, "usage: bench_driver.exe [--quick]\n");
    return 2;
  }
  return bench::RunAll(quick ? bench::QuickPlan() : bench::Plan{});
}
