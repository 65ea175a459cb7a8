/*
 * Keeps an armed count and an end flag under one mutex. Held threads wait on one condition
 * variable, and once EndAll sets the flag it never clears.
 */
#include "key_service/stalled_replies.h"

namespace key_service {

void StalledReplies::ArmNext() {
  std::lock_guard lock(mutex_);
  ++armed_;
}

bool StalledReplies::TakeArmed() {
  std::lock_guard lock(mutex_);
  if (armed_ == 0) return false;
  --armed_;
  return true;
}

void StalledReplies::Hold() {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, hold_, [this] { return ended_; });
}

void StalledReplies::EndAll() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

}  // namespace key_service
