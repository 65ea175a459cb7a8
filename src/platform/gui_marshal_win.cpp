#include "platform/gui_marshal.h"

#include <deque>

#include "platform/deadline.h"
#include "platform/window_class.h"
#include "platform/window_messages.h"

namespace {

constexpr char kMarshalClass[] = "VeltrinMarshal";

struct MarshalledStep {
  const WorkerToken* token;
  void (*thunk)(void*);
  void* step;
  HANDLE done;
  bool ran;
};

HWND g_marshalWindow = nullptr;
DWORD g_guiThread = 0;

// Steps wait here rather than in the message queue, so that the GUI thread can run them while it
// takes no message at all. The posted marshal message wakes the message loop; the event wakes a
// wait that answers the workers' steps only.
SRWLOCK g_pendingLock = SRWLOCK_INIT;
std::deque<MarshalledStep*> g_pendingSteps;
UniqueHandle g_stepArrived;

MarshalledStep* TakePendingStep() {
  ScopedExclusiveLock lock(g_pendingLock);
  if (g_pendingSteps.empty()) return nullptr;
  MarshalledStep* request = g_pendingSteps.front();
  g_pendingSteps.pop_front();
  return request;
}

// GUI thread only.
void RunPendingSteps() {
  while (MarshalledStep* request = TakePendingStep()) {
    // Checked here, on the GUI thread, where the token is revoked: a step either runs whole
    // before the revocation or not at all.
    if (!request->token->Revoked()) {
      request->thunk(request->step);
      request->ran = true;
    }
    SetEvent(request->done);
  }
}

LRESULT CALLBACK MarshalWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMarshalMessage) {
    RunPendingSteps();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void InitGuiMarshal() {
  if (g_marshalWindow) return;
  RegisterWindowClass({.name = kMarshalClass, .procedure = MarshalWindowProc});
  g_stepArrived.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  // A message-only window: it lives as long as the process and is never shown.
  g_marshalWindow =
      CreateWindowExA(0, kMarshalClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  g_guiThread = GetCurrentThreadId();
}

bool WaitAnsweringWorkerSteps(HANDLE object, DWORD milliseconds) {
  if (!g_marshalWindow || GetCurrentThreadId() != g_guiThread) {
    return WaitForSingleObject(object, milliseconds) == WAIT_OBJECT_0;
  }
  const Deadline deadline(milliseconds);
  const HANDLE handles[] = {object, g_stepArrived.Get()};
  for (;;) {
    RunPendingSteps();
    const DWORD remaining = deadline.RemainingMilliseconds();
    if (remaining == 0) return WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
    const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, remaining);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) return false;
  }
}

namespace detail {

bool RunOnGuiThread(const WorkerToken& token, void (*thunk)(void*), void* step) {
  if (token.Revoked() || !g_marshalWindow) return false;
  if (GetCurrentThreadId() == g_guiThread) {
    thunk(step);
    return true;
  }
  const UniqueHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!done) return false;
  MarshalledStep request{&token, thunk, step, done.Get(), false};
  {
    ScopedExclusiveLock lock(g_pendingLock);
    g_pendingSteps.push_back(&request);
  }
  SetEvent(g_stepArrived.Get());
  PostMessageA(g_marshalWindow, kMarshalMessage, 0, 0);
  // Like SendMessage: the step lives on this stack until the GUI thread has taken it.
  WaitForSingleObject(done.Get(), INFINITE);
  return request.ran;
}

}  // namespace detail
