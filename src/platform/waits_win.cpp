#include "platform/waits.h"

#include "platform/deadline.h"

namespace {

// Dispatches the messages waiting in the calling thread's own queue and returns when none waits.
// A quit message stays in the queue.
void ProcessPendingEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return;
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool QuitMessageWaits() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Waits up to `milliseconds` for `stop`. A wait that cannot be made (no stop event) sleeps
// instead: it never returns before its time. True when `stop` was signalled.
bool WaitForStop(HANDLE stop, DWORD milliseconds) {
  if (stop) {
    const DWORD woke = WaitForSingleObject(stop, milliseconds);
    if (woke != WAIT_FAILED) return woke == WAIT_OBJECT_0;
  }
  Sleep(milliseconds);
  return false;
}

}  // namespace

void TimedWait(HANDLE stop, DWORD milliseconds) {
  const Deadline deadline(milliseconds);
  // A quit message stays in the queue, and a wait for messages would wake for it at once, over and
  // over; so would a wait that fails. From then on only the stop event ends the wait early.
  bool wakeOnMessages = true;
  while (const DWORD remaining = deadline.RemainingMilliseconds()) {
    if (!wakeOnMessages) {
      if (WaitForStop(stop, remaining)) return;
      continue;
    }
    // A wait that times out saw the queue empty throughout, so no look into the queue follows it:
    // under Wine each look costs round trips to the server, and a worker's queue is nearly always
    // empty.
    const DWORD handleCount = stop ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjectsEx(handleCount, &stop, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (stop && woke == WAIT_OBJECT_0) return;
    if (woke == WAIT_OBJECT_0 + handleCount) {
      ProcessPendingEvents();
      wakeOnMessages = !QuitMessageWaits();
    } else if (woke == WAIT_FAILED) {
      wakeOnMessages = false;
    }
  }
}
