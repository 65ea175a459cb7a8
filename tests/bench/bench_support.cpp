/*
 * Computes the figures of a series, keeps the driver's thread answering its messages while it
 * waits, reads the clocks the benchmarks compare, and starts child programs. PumpFor and PumpUntil
 * share one loop, which dispatches every pending message before each check of the condition, so
 * windows that live on the driver's thread keep working during the wait. ChildProcess owns the
 * process handle from construction, and its destructor ends a program that is still running.
 */
#include "bench_support.h"

#include <algorithm>

namespace bench {

double Series::Median() const {
  if (values_.empty()) return 0;
  std::vector<double> sorted = values_;
  std::sort(sorted.begin(), sorted.end());
  const size_t middle = sorted.size() / 2;
  // An odd count gives the middle element; for {1, 3, 5, 9} the middle index is 2 and the median
  // is (3 + 5) / 2 = 4. An empty series gives 0, as Min and Max do.
  return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Series::Min() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
double Series::Max() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }

namespace {

void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

void PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  // Even with a zero timeout the condition is checked once, after messages are dispatched, so a
  // condition that already holds is still reported as true.
  const double deadline = PreciseNowMs() + static_cast<double>(timeout.count());
  for (;;) {
    DispatchPendingMessages();
    if (condition()) return true;
    const double left = deadline - PreciseNowMs();
    if (left <= 0) return false;
    // Sleeps until input arrives or for at most 11 ms. The min caps the wait at 10, the cast
    // truncates it, and the +1 keeps it above zero when less than a millisecond is left: 0.4 ms
    // left gives a 1 ms wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(left, 10.0)) + 1, QS_ALLINPUT);
  }
}

double PreciseNowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double FileTimeMs(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  // FILETIME counts in 100 ns units, so 10000 of them make one millisecond.
  return static_cast<double>(value.QuadPart) / 10000.0;
}

int TopLevelWindowCount() {
  int count = 0;
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::string DriverFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // Cuts the path at its last backslash. With no backslash, find_last_of gives npos and the whole
  // path is returned.
  return folder.substr(0, folder.find_last_of('\\'));
}

ChildProcess::ChildProcess(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::string line = commandLine;
  // CreateProcessA may write into the command line, so it gets a modifiable copy. On failure
  // process_ stays empty and Started reports false.
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    processId_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  if (!process_) return;
  // Only a process that is still running is terminated. It is then waited on for up to 10 s, so it
  // has gone before the next measurement starts.
  if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.Get(), 1);
    WaitForSingleObject(process_.Get(), 10000);
  }
}

}  // namespace bench
