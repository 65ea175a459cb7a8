#include <windows.h>

#include <tlhelp32.h>

#include "bench_programs.h"
#include "benches.h"

namespace bench {
namespace {

// A program's settled state is measured, not its start-up.
constexpr auto kSettleTime = 2s;

double ThreadTimesMs(DWORD processId) {
  double total = 0;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE) return 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry)) {
    if (entry.th32OwnerProcessID != processId) continue;
    UniqueHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
    FILETIME created, exited, kernel, user;
    if (thread && GetThreadTimes(thread.Get(), &created, &exited, &kernel, &user)) {
      total += FileTimeMs(kernel) + FileTimeMs(user);
    }
  }
  return total;
}

DWORD WindowsProcessId(const char* executableName) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
    if (lstrcmpiA(entry.szExeFile, executableName) == 0) return entry.th32ProcessID;
  }
  return 0;
}

struct Snapshot {
  unix_side::CpuTime program;
  unix_side::CpuTime firstThread;
  double threadTimesMs = 0;
  unix_side::CpuTime wine;
  unix_side::CpuTime xServer;
};

// The running program named `executableName`, left alone, sampled at each checkpoint.
std::vector<IdleCpu> MeasureIdleProgram(const char* executableName, const std::vector<int>& checkpointSeconds) {
  std::vector<IdleCpu> figures;
  const int pid = unix_side::FindProgram(executableName);
  const DWORD windowsId = WindowsProcessId(executableName);
  if (pid == 0 || windowsId == 0) return figures;
  const std::vector<int> winePids = unix_side::WineOwnProcesses({executableName, kDriverName});
  const int xServer = unix_side::XServerProcess();
  const auto sample = [&] {
    return Snapshot{unix_side::ReadCpu(pid), unix_side::ReadFirstThreadCpu(pid), ThreadTimesMs(windowsId),
                    unix_side::ReadCpu(winePids), unix_side::ReadCpu(xServer)};
  };
  const Snapshot start = sample();
  const double startMs = PreciseNowMs();
  for (int seconds : checkpointSeconds) {
    // A plain sleep: the driver itself must not wake the Wine server while it measures.
    const double left = startMs + seconds * 1000.0 - PreciseNowMs();
    if (left > 0) Sleep(static_cast<DWORD>(left));
    const Snapshot now = sample();
    figures.push_back({seconds, now.program - start.program, now.firstThread - start.firstThread,
                       now.threadTimesMs - start.threadTimesMs, now.wine - start.wine, now.xServer - start.xServer});
  }
  return figures;
}

}  // namespace

IdleFigures MeasureIdle(const std::vector<int>& checkpointSeconds) {
  IdleFigures figures;
  {
    // Following KuGou with no player running.
    VeltrinRun run("1");
    if (!run.WaitForStartUp()) return figures;
    Sleep(static_cast<DWORD>(std::chrono::milliseconds(kSettleTime).count()));
    figures.program = MeasureIdleProgram(kProgramName, checkpointSeconds);
  }
  {
    EmptyWindowRun run;
    if (!run.WaitUntilVisible()) return figures;
    Sleep(static_cast<DWORD>(std::chrono::milliseconds(kSettleTime).count()));
    figures.empty = MeasureIdleProgram(kEmptyWindowName, checkpointSeconds);
  }
  figures.found = !figures.program.empty() && !figures.empty.empty();
  return figures;
}

}  // namespace bench
