/*
 * Reads Linux CPU counters from /proc, reached as a Windows path on the Z: drive, so the driver
 * can measure programs running under Wine. Lookups list the numeric /proc entries and match a
 * process by its truncated kernel name and its WINEPREFIX environment entry. ReadCpu adds a
 * process's stat ticks to the schedstat and status counters of each live thread. Callers compare
 * samples by subtracting one CpuTime from another, and ReadCpu reads a pid of 0 as all zeros.
 */
#include "unix_processes.h"

#include <windows.h>

#include <cstdlib>
#include <sstream>

#include "platform/scoped_win.h"

namespace bench::unix_side {
namespace {

constexpr char kProc[] = "Z:\\proc\\";
constexpr double kMsPerClockTick = 10.0;  // USER_HZ is 100 on Linux
constexpr size_t kKernelNameLength = 15;

std::string ReadWholeFile(const std::string& path) {
  // /proc files report no size, so the loop reads chunks until ReadFile returns zero bytes. Any
  // failure yields an empty string, which callers treat as zero or no match.
  UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

std::vector<std::string> NumericEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  UniqueFindHandle find(FindFirstFileA((folder + "*").c_str(), &entry));
  if (!find) return names;
  do {
    // Only pid and thread folders start with a digit, so the dot entries are dropped.
    if (entry.cFileName[0] >= '0' && entry.cFileName[0] <= '9') names.emplace_back(entry.cFileName);
  } while (FindNextFileA(find.Get(), &entry));
  return names;
}

std::string ProcessFolder(int pid) { return kProc + std::to_string(pid) + "\\"; }

std::string KernelName(const std::string& folder) {
  std::string name = ReadWholeFile(folder + "comm");
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

bool SameKernelName(const std::string& kernelName, const std::string& executableName) {
  // For example, a 20-byte name matches a comm holding its first 15 bytes, while a shorter name
  // must match whole.
  return kernelName == executableName.substr(0, kKernelNameLength);
}

bool InThisPrefix(const std::string& folder) {
  const char* prefix = std::getenv("WINEPREFIX");
  if (!prefix) return false;
  // environ separates entries with NUL bytes, so the trailing NUL stops the prefix /a from
  // matching /ab.
  const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
  return ReadWholeFile(folder + "environ").find(wanted) != std::string::npos;
}

double CountedMs(int pid) {
  const std::string stat = ReadWholeFile(ProcessFolder(pid) + "stat");
  // The name in parentheses may itself hold spaces or ')', so fields are counted from the last
  // ')'.
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  // After the name: state, ppid, ... with utime and stime 12th and 13th.
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  double ticks = 0;
  for (int index = 0; index < 13 && fields >> field; ++index) {
    // Counting the state field as 0, indexes 11 and 12 are utime and stime, and a short file just
    // sums fewer fields.
    if (index >= 11) ticks += std::strtod(field.c_str(), nullptr);
  }
  return ticks * kMsPerClockTick;
}

double RunMs(const std::string& threadFolder) {
  // The first field: nanoseconds on a CPU.
  return std::strtod(ReadWholeFile(threadFolder + "schedstat").c_str(), nullptr) / 1e6;
}

double StatusField(const std::string& status, const std::string& field) {
  // The leading newline keeps voluntary_ctxt_switches from matching inside
  // nonvoluntary_ctxt_switches. The value starts after the newline, the name and the colon, and
  // strtod skips the tab; a missing field reads as 0.
  const size_t at = status.find("\n" + field + ":");
  return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + field.size() + 2, nullptr);
}

}  // namespace

CpuTime operator-(const CpuTime& later, const CpuTime& earlier) {
  return {later.countedMs - earlier.countedMs, later.runMs - earlier.runMs, later.wakeUps - earlier.wakeUps,
          later.preemptions - earlier.preemptions};
}

CpuTime operator+(const CpuTime& one, const CpuTime& other) {
  return {one.countedMs + other.countedMs, one.runMs + other.runMs, one.wakeUps + other.wakeUps,
          one.preemptions + other.preemptions};
}

// pid 1 always exists on Linux, so an empty read means /proc is not reachable.
bool ProcReadable() { return !ReadWholeFile(ProcessFolder(1) + "stat").empty(); }

std::string LoadAverage() {
  std::istringstream fields(ReadWholeFile(std::string(kProc) + "loadavg"));
  std::string one, five, fifteen;
  fields >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

int FindProgram(const std::string& executableName) {
  for (const std::string& pid : NumericEntries(kProc)) {
    const std::string folder = kProc + pid + "\\";
    if (SameKernelName(KernelName(folder), executableName) && InThisPrefix(folder)) return std::atoi(pid.c_str());
  }
  return 0;
}

std::vector<int> WineOwnProcesses(const std::vector<std::string>& programs) {
  std::vector<int> pids;
  for (const std::string& pid : NumericEntries(kProc)) {
    const std::string folder = kProc + pid + "\\";
    const std::string name = KernelName(folder);
    bool isProgram = false;
    for (const std::string& program : programs) isProgram = isProgram || SameKernelName(name, program);
    if (!isProgram && InThisPrefix(folder)) pids.push_back(std::atoi(pid.c_str()));
  }
  return pids;
}

int XServerProcess() {
  const char* pid = std::getenv("XVFB_PID");
  if (!pid || std::atoi(pid) <= 0) return 0;
  // The name check drops a pid whose process has ended or now runs something else.
  return KernelName(ProcessFolder(std::atoi(pid))) == "Xvfb" ? std::atoi(pid) : 0;
}

CpuTime ReadCpu(int pid) {
  CpuTime time;
  if (pid <= 0) return time;
  // countedMs covers the whole process, ended threads included, and ReadThreadCpu leaves its own
  // countedMs at 0, so adding up the threads does not change it.
  time.countedMs = CountedMs(pid);
  const std::string tasks = ProcessFolder(pid) + "task\\";
  for (const std::string& thread : NumericEntries(tasks)) time = time + ReadThreadCpu(tasks + thread + "\\");
  return time;
}

CpuTime ReadFirstThreadCpu(int pid) {
  // The main thread's id equals the pid.
  return ReadThreadCpu(ProcessFolder(pid) + "task\\" + std::to_string(pid) + "\\");
}

CpuTime ReadCpu(const std::vector<int>& pids) {
  CpuTime total;
  for (int pid : pids) total = total + ReadCpu(pid);
  return total;
}

std::string ThreadFolder(int pid, const std::string& threadName) {
  const std::string tasks = ProcessFolder(pid) + "task\\";
  for (const std::string& thread : NumericEntries(tasks)) {
    if (KernelName(tasks + thread + "\\") == threadName) return tasks + thread + "\\";
  }
  return {};
}

CpuTime ReadThreadCpu(const std::string& threadFolder) {
  const std::string status = ReadWholeFile(threadFolder + "status");
  const double preemptions = StatusField(status, "nonvoluntary_ctxt_switches");
  // wakeUps includes the preemptions, so their difference gives the voluntary switches.
  return {0, RunMs(threadFolder), StatusField(status, "voluntary_ctxt_switches") + preemptions, preemptions};
}

}  // namespace bench::unix_side
