// Addresses handed to LoadUrl on any thread, waiting for the browser's own thread to show them in
// the order they came. Process-wide: the library hosts one browser at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Posted to the host window when addresses are waiting.
inline constexpr UINT kShowPendingAddressesMessage = WM_APP + 1;

class PendingNavigations {
 public:
  PendingNavigations() = default;
  PendingNavigations(const PendingNavigations&) = delete;
  PendingNavigations& operator=(const PendingNavigations&) = delete;

  // Host window's thread: from Attach until Detach, added addresses go to this host.
  void Attach(HWND host);
  void Detach(HWND host);
  bool HasHost();

  // Any thread. Never waits for the host's thread: it only queues and posts. False when no host
  // is attached, and the address is dropped.
  bool Add(std::wstring address);

  // Host window's thread: everything queued so far, oldest first.
  std::vector<std::wstring> TakeAll();

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  HWND host_ = nullptr;
  std::vector<std::wstring> addresses_;
  // One wake-up message at a time, so a flood of calls cannot fill the host thread's queue.
  bool wakeUpPosted_ = false;
};

PendingNavigations& ThePendingNavigations();
