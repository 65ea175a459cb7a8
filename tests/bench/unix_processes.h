// CPU time of the Unix processes that run the Windows programs under Wine, read from /proc through
// Wine's Z: drive. Wine 8 answers GetProcessTimes for another process with the caller's own times,
// so the driver reads what the kernel counted instead.
#pragma once

#include <string>
#include <vector>

namespace bench::unix_side {

struct CpuTime {
  // utime + stime of the whole process, ended threads included; counted in clock ticks (10 ms).
  double countedMs = 0;
  // Time on a CPU of its live threads, as the scheduler counts it (nanoseconds).
  double runMs = 0;
  // Times its live threads left a CPU: went to sleep and were woken again, or were preempted.
  double wakeUps = 0;
  // Of those, the preempted ones: the machine's load more than the program.
  double preemptions = 0;
};
CpuTime operator-(const CpuTime& later, const CpuTime& earlier);
CpuTime operator+(const CpuTime& one, const CpuTime& other);

bool ProcReadable();

// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
std::string LoadAverage();

// The process of this Wine prefix that runs `executableName` (the kernel keeps the first 15 bytes
// of the name); 0 when there is none.
int FindProgram(const std::string& executableName);

// wineserver and Wine's own programs of this prefix (services.exe, explorer.exe, ...): every
// process of the prefix that runs none of `programs`.
std::vector<int> WineOwnProcesses(const std::vector<std::string>& programs);

// The Wine harness's private X server; 0 when it runs on a shared display.
int XServerProcess();

CpuTime ReadCpu(int pid);
// Of the process's first thread only: a Windows program's GUI thread.
CpuTime ReadFirstThreadCpu(int pid);
CpuTime ReadCpu(const std::vector<int>& pids);

// The /proc folder of the thread of `pid` that gave itself the name `threadName`; empty when there
// is none.
std::string ThreadFolder(int pid, const std::string& threadName);
CpuTime ReadThreadCpu(const std::string& threadFolder);

}  // namespace bench::unix_side
