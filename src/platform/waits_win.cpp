#include "platform/waits.h"

namespace {

// A point in time on the performance counter: fine-grained, unlike the tick count, which moves
// in steps of about 16 ms and so can end a wait before its time.
class Deadline {
 public:
  explicit Deadline(DWORD milliseconds) {
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&now);
    // Rounded up, so that the deadline lies no earlier than the full time.
    end_ = now.QuadPart + (static_cast<LONGLONG>(milliseconds) * frequency_.QuadPart + 999) / 1000;
  }

  // Whole milliseconds until just past the deadline; 0 once more than the time has passed.
  DWORD RemainingMilliseconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (now.QuadPart > end_) return 0;
    return static_cast<DWORD>((end_ - now.QuadPart) * 1000 / frequency_.QuadPart) + 1;
  }

 private:
  LARGE_INTEGER frequency_{};
  LONGLONG end_ = 0;
};

bool QuitMessageWaits() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Waits up to `milliseconds` for `stop`, and for a message too when `wakeOnMessages`. A wait that
// cannot be made (no stop event) sleeps instead: it never returns before its time. True when
// `stop` was signalled.
bool WaitForStop(HANDLE stop, DWORD milliseconds, bool wakeOnMessages) {
  const DWORD handleCount = stop ? 1 : 0;
  DWORD woke = WAIT_FAILED;
  if (wakeOnMessages) {
    woke = MsgWaitForMultipleObjectsEx(handleCount, &stop, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  } else if (stop) {
    woke = WaitForSingleObject(stop, milliseconds);
  }
  if (woke == WAIT_FAILED) {
    Sleep(milliseconds);
    return false;
  }
  return stop && woke == WAIT_OBJECT_0;
}

}  // namespace

void SleepUnlessStopped(HANDLE stop, DWORD milliseconds) {
  const Deadline deadline(milliseconds);
  while (const DWORD remaining = deadline.RemainingMilliseconds()) {
    if (WaitForStop(stop, remaining, false)) return;
  }
}

void ProcessPendingEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return;
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void TimedWait(HANDLE stop, DWORD milliseconds) {
  const Deadline deadline(milliseconds);
  for (;;) {
    ProcessPendingEvents();
    const DWORD remaining = deadline.RemainingMilliseconds();
    if (remaining == 0) return;
    // A quit message stays in the queue, and a wait for messages would wake for it at once, over
    // and over: while one waits, only the stop event can end the wait early.
    if (WaitForStop(stop, remaining, !QuitMessageWaits())) return;
  }
}
