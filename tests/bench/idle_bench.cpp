#include <windows.h>

#include <memory>

#include "bench_programs.h"
#include "benches.h"

namespace bench {
namespace {

// A program's settled state is measured, not its start-up.
constexpr auto kSettleTime = 2s;
constexpr auto kFirstLookupTimeout = 10s;  // KuGou's window is found by a 2-second scan

struct Sample {
  unix_side::CpuTime program;
  unix_side::CpuTime guiThread;
  unix_side::CpuTime empty;
  std::vector<unix_side::CpuTime> system;  // one for each of Wine's own processes and Xvfb
};

// Over the processes that ran at both samples: one of Wine's own programs may end in between.
unix_side::CpuTime SystemUsed(const Sample& earlier, const Sample& later) {
  unix_side::CpuTime used;
  for (size_t at = 0; at < later.system.size(); ++at) {
    if (later.system[at].countedMs >= earlier.system[at].countedMs && later.system[at].runMs > 0) {
      used = used + (later.system[at] - earlier.system[at]);
    }
  }
  return used;
}

// What vltn.exe might wait on: another program's windows, a player showing a song.
struct Surroundings {
  int otherProgramWindows = 0;
  bool songPlaying = false;
};

// vltn.exe following KuGou and the empty window program beside it, both left alone and sampled at
// the end of each span.
IdleScenario MeasureScenario(const std::string& name, const Surroundings& surroundings, int spans, int spanSeconds) {
  IdleScenario scenario;
  scenario.name = name;
  std::unique_ptr<WindowHolderRun> holder;
  if (surroundings.otherProgramWindows > 0 || surroundings.songPlaying) {
    holder = std::make_unique<WindowHolderRun>(surroundings.otherProgramWindows, surroundings.songPlaying);
    if (!holder->WaitUntilReady()) return scenario;
  }
  VeltrinRun run("1");
  if (!run.WaitForStartUp()) return scenario;
  if (surroundings.songPlaying && !PumpUntil([&] { return run.Navigations() > 0; }, kFirstLookupTimeout)) {
    return scenario;
  }
  EmptyWindowRun empty;
  if (!empty.WaitUntilVisible()) return scenario;
  scenario.desktopWindows = TopLevelWindowCount();
  Sleep(static_cast<DWORD>(std::chrono::milliseconds(kSettleTime).count()));

  const int programPid = unix_side::FindProgram(kProgramName);
  const int emptyPid = unix_side::FindProgram(kEmptyWindowName);
  if (programPid == 0 || emptyPid == 0) return scenario;
  std::vector<int> systemPids = unix_side::WineOwnProcesses({kProgramName, kEmptyWindowName, kDriverName});
  if (const int xServer = unix_side::XServerProcess()) systemPids.push_back(xServer);
  const auto sample = [&] {
    Sample now{
        unix_side::ReadCpu(programPid), unix_side::ReadFirstThreadCpu(programPid), unix_side::ReadCpu(emptyPid), {}};
    for (int pid : systemPids) now.system.push_back(unix_side::ReadCpu(pid));
    return now;
  };
  Sample last = sample();
  for (int span = 0; span < spans; ++span) {
    // A plain sleep: the driver itself must not wake the Wine server while it measures.
    Sleep(static_cast<DWORD>(spanSeconds) * 1000);
    const Sample now = sample();
    scenario.spans.push_back({spanSeconds, now.program - last.program, now.guiThread - last.guiThread,
                              now.empty - last.empty, SystemUsed(last, now), unix_side::LoadAverage()});
    last = now;
  }
  return scenario;
}

}  // namespace

IdleFigures MeasureIdle(const IdlePlan& plan) {
  IdleFigures figures;
  figures.withoutPlayer = MeasureScenario("idle, no player", {}, plan.spansWithoutPlayer, plan.spanSeconds);
  figures.besideManyWindows =
      MeasureScenario("idle beside " + std::to_string(plan.otherProgramWindows) + " windows of another program",
                      {plan.otherProgramWindows, false}, 1, plan.spanSeconds);
  figures.songPlaying = MeasureScenario("KuGou playing one song unchanged", {0, true}, 1, plan.spanSeconds);
  return figures;
}

}  // namespace bench
