#include <atomic>
#include <string>
#include <thread>

#include "benches.h"
#include "platform/waits.h"

namespace bench {
namespace {

// The kernel keeps 15 bytes of a thread's name.
constexpr char kWaitingThreadName[] = "bench-timedwait";
constexpr DWORD kWaitMs = 500;

// Gives the calling thread a name that the kernel shows in /proc. Looked up at run time: the
// headers of this tool chain do not declare it.
void NameThisThread(const std::string& name) {
  using SetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  const auto setDescription = reinterpret_cast<SetThreadDescriptionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadDescription")));
  if (setDescription) setDescription(GetCurrentThread(), std::wstring(name.begin(), name.end()).c_str());
}

double ThreadTimesMs(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(thread, &created, &exited, &kernel, &user);
  return FileTimeMs(kernel) + FileTimeMs(user);
}

// A thread that runs one step each time it is told to and reports back. The driver reads its
// counts only while it sleeps between steps, so that the reading costs the thread nothing.
class SteppedThread {
 public:
  SteppedThread() : thread_([this] { Run(); }) { WaitForSingleObject(done_.Get(), INFINITE); }
  ~SteppedThread() {
    quit_ = true;
    SetEvent(go_.Get());
    thread_.join();
  }
  SteppedThread(const SteppedThread&) = delete;
  SteppedThread& operator=(const SteppedThread&) = delete;

  DWORD ThreadId() const { return threadId_; }
  HANDLE Handle() {
    if (!handle_) handle_.Reset(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId_));
    return handle_.Get();
  }

  // Runs one step: a timed wait, or nothing to measure what a step itself costs. Gives the wait's
  // length on the thread's own clock.
  double Step(bool timedWait) {
    timedWait_ = timedWait;
    SetEvent(go_.Get());
    WaitForSingleObject(done_.Get(), INFINITE);
    return wallMs_;
  }

 private:
  void Run() {
    NameThisThread(kWaitingThreadName);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue
    threadId_ = GetCurrentThreadId();
    // Never signalled: each wait runs its full time.
    UniqueHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    SetEvent(done_.Get());
    for (;;) {
      WaitForSingleObject(go_.Get(), INFINITE);
      if (quit_) return;
      const double started = PreciseNowMs();
      if (timedWait_) TimedWait(stop.Get(), kWaitMs);
      wallMs_ = PreciseNowMs() - started;
      SetEvent(done_.Get());
    }
  }

  UniqueHandle go_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  UniqueHandle done_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  UniqueHandle handle_;
  std::atomic<bool> quit_{false};
  std::atomic<DWORD> threadId_{0};
  bool timedWait_ = false;
  double wallMs_ = 0;
  std::thread thread_;
};

}  // namespace

TimedWaitFigures MeasureTimedWait(int waits, std::chrono::milliseconds eventInterval) {
  TimedWaitFigures figures;
  SteppedThread stepped;
  const std::string threadFolder = unix_side::ThreadFolder(unix_side::FindProgram(kDriverName), kWaitingThreadName);
  if (threadFolder.empty()) return figures;

  // What a step costs without a wait: the handshake with the driver.
  Series emptyStepMs, emptyStepWakeUps;
  for (int step = 0; step < waits; ++step) {
    const unix_side::CpuTime before = unix_side::ReadThreadCpu(threadFolder);
    stepped.Step(false);
    const unix_side::CpuTime used = unix_side::ReadThreadCpu(threadFolder) - before;
    emptyStepMs.Add(used.runMs);
    emptyStepWakeUps.Add(used.wakeUps);
  }
  figures.stepCost = {0, emptyStepMs.Median(), emptyStepWakeUps.Median()};

  std::atomic<bool> done{false};
  std::thread events;
  if (eventInterval.count() > 0) {
    figures.eventsPerWait = static_cast<int>(kWaitMs / eventInterval.count());
    events = std::thread([&] {
      while (!done) {
        PostThreadMessageA(stepped.ThreadId(), WM_APP, 0, 0);
        Sleep(static_cast<DWORD>(eventInterval.count()));
      }
    });
  }
  const double threadTimesBefore = ThreadTimesMs(stepped.Handle());
  for (int wait = 0; wait < waits; ++wait) {
    const unix_side::CpuTime before = unix_side::ReadThreadCpu(threadFolder);
    figures.wallMs.Add(stepped.Step(true));
    const unix_side::CpuTime used = unix_side::ReadThreadCpu(threadFolder) - before - figures.stepCost;
    figures.runMs.Add(used.runMs);
    figures.wakeUps.Add(used.wakeUps);
  }
  figures.threadTimesMs = ThreadTimesMs(stepped.Handle()) - threadTimesBefore;
  done = true;
  if (events.joinable()) events.join();
  return figures;
}

}  // namespace bench
