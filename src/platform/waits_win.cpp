#include "platform/waits.h"

#include "platform/gui_marshal.h"

void SleepUnlessStopped(HANDLE stop, DWORD milliseconds) { WaitForSingleObject(stop, milliseconds); }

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
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    ProcessPendingEvents();
    const ULONGLONG elapsed = GetTickCount64() - start;
    if (elapsed > milliseconds) return;
    const DWORD remaining = static_cast<DWORD>(milliseconds - elapsed) + 1;
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &stop, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return;
  }
}

bool WaitPumpingSentMessages(HANDLE object, DWORD milliseconds) {
  return WaitAnsweringWorkerSteps(object, milliseconds);
}
