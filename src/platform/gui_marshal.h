// The one way a worker thread touches the GUI: each step runs on the GUI thread as one whole
// step, and only while the worker's token has not been revoked.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <utility>

#include "platform/scoped_win.h"

// A worker's right to act on the GUI. The GUI thread revokes it to end the worker: every later
// step of that worker is dropped, and the worker's waits wake at once.
class WorkerToken {
 public:
  WorkerToken() : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  WorkerToken(const WorkerToken&) = delete;
  WorkerToken& operator=(const WorkerToken&) = delete;

  // GUI thread only, so that no step of the worker can be half way through on that thread.
  void Revoke() {
    revoked_.store(true);
    SetEvent(stop_.Get());
  }
  bool Revoked() const { return revoked_.load(); }
  HANDLE StopEvent() const { return stop_.Get(); }

 private:
  std::atomic<bool> revoked_{false};
  UniqueHandle stop_;
};

// Creates the GUI thread's marshal window; call once on the GUI thread before any worker starts.
void InitGuiMarshal();

// Waits up to `milliseconds` for `object`. On the GUI thread it runs the workers' steps that
// arrive meanwhile and nothing else: no input, no painting, no message sent by anyone else. On
// any other thread it is a plain wait. True when `object` was signalled.
bool WaitAnsweringWorkerSteps(HANDLE object, DWORD milliseconds);

namespace detail {
bool RunOnGuiThread(const WorkerToken& token, void (*thunk)(void*), void* step);
}

// Runs `step` on the GUI thread unless `token` is revoked there; false when it was dropped.
template <typename Step>
bool RunOnGuiThread(const WorkerToken& token, Step&& step) {
  return detail::RunOnGuiThread(
      token, [](void* context) { (*static_cast<std::remove_reference_t<Step>*>(context))(); },
      const_cast<void*>(static_cast<const void*>(std::addressof(step))));
}
