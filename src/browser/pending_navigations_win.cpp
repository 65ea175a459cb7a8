/*
 * Guards the host handle, the address queue and the wake-up flag with a single exclusive lock. Add
 * queues an address and posts at most one wake-up message; later adds only queue until the host
 * thread calls TakeAll, which clears the flag so the next Add posts again. Attach starts a fresh
 * queue, and Detach ends it only for the matching host.
 */
#include "browser/pending_navigations_win.h"

#include <utility>

#include "platform/scoped_win.h"

void PendingNavigations::Attach(HWND host) {
  ScopedExclusiveLock lock(lock_);
  host_ = host;
  addresses_.clear();
  wakeUpPosted_ = false;
}

void PendingNavigations::Detach(HWND host) {
  ScopedExclusiveLock lock(lock_);
  // A Detach for a window other than the attached one is ignored, so the current host stays
  // attached.
  if (host_ != host) return;
  host_ = nullptr;
  addresses_.clear();
}

bool PendingNavigations::HasHost() {
  ScopedExclusiveLock lock(lock_);
  return host_ != nullptr;
}

bool PendingNavigations::Add(std::wstring address) {
  ScopedExclusiveLock lock(lock_);
  if (!host_) return false;
  addresses_.push_back(std::move(address));
  // If posting fails the flag stays false, so the next Add tries to post again.
  if (!wakeUpPosted_) wakeUpPosted_ = PostMessageW(host_, kShowPendingAddressesMessage, 0, 0) != FALSE;
  return true;
}

std::vector<std::wstring> PendingNavigations::TakeAll() {
  ScopedExclusiveLock lock(lock_);
  wakeUpPosted_ = false;
  return std::exchange(addresses_, {});
}

PendingNavigations& ThePendingNavigations() {
  // A function-local static, built once and thread-safely on the first call from any thread.
  static PendingNavigations pending;
  return pending;
}
