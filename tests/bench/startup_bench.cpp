/*
 * Measures how GetTickCount64 steps, and how long vltn.exe and the empty window program take to
 * start, alternating starts of the two. Each helper starts its program and ends it before
 * returning. A null figures pointer makes the start a warm-up that records nothing but still
 * reports success.
 */
#include <map>

#include "bench_programs.h"
#include "benches.h"

namespace bench {
namespace {

bool StartVeltrinOnce(StartupFigures* figures) {
  VeltrinRun run("1");
  if (!run.WaitForStartUp()) return false;
  const std::vector<e2e::BrowserCall> created = run.Folder().BrowserCalls("BrowCreate");
  const std::vector<e2e::BrowserCall> ran = run.Folder().BrowserCalls("Run");
  if (created.empty() || ran.empty()) return false;
  if (figures) {
    // Both ticks come from GetTickCount64: one taken just before CreateProcess, the other logged
    // by the library. The difference is therefore milliseconds on a single clock.
    figures->programToBrowserMs.Add(static_cast<double>(created[0].tick - run.StartTick()));
    figures->programToRunMs.Add(static_cast<double>(ran[0].tick - run.StartTick()));
  }
  return true;
}

bool StartEmptyWindowOnce(StartupFigures* figures) {
  EmptyWindowRun run;
  const std::optional<ULONGLONG> visible = run.WaitUntilVisible();
  if (!visible) return false;
  if (figures) figures->emptyToVisibleMs.Add(static_cast<double>(*visible - run.StartTick()));
  return true;
}

}  // namespace

TickClock MeasureTickClock() {
  std::map<ULONGLONG, int> steps;
  ULONGLONG last = GetTickCount64();
  const ULONGLONG end = last + 1000;
  while (last < end) {
    const ULONGLONG now = GetTickCount64();
    // Counts each distinct step size; for example, a 16 ms step seen 60 times gives steps[16] =
    // 60.
    if (now != last) ++steps[now - last];
    last = now;
  }
  TickClock clock;
  int usualCount = 0;
  for (const auto& [step, count] : steps) {
    // The map is ordered by step, so its first key is the smallest step. On a tie in count the
    // smaller step is kept, because only a greater count replaces the current one.
    if (clock.finestStepMs == 0) clock.finestStepMs = static_cast<double>(step);
    if (count > usualCount) {
      usualCount = count;
      clock.usualStepMs = static_cast<double>(step);
    }
  }
  return clock;
}

StartupFigures MeasureStartup(int starts) {
  StartupFigures figures;
  // One start of each first, uncounted: it brings Wine's own programs and the file cache up.
  StartVeltrinOnce(nullptr);
  StartEmptyWindowOnce(nullptr);
  // Alternated, so that a change in the machine's load falls on both alike.
  for (int start = 0; start < starts; ++start) {
    if (!StartVeltrinOnce(&figures)) ++figures.failedStarts;
    PumpFor(300ms);
    if (!StartEmptyWindowOnce(&figures)) ++figures.failedStarts;
    PumpFor(300ms);
  }
  return figures;
}

}  // namespace bench
