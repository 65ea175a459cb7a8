// The end of a bounded wait, for waits made in several calls.
#pragma once

#include <windows.h>

#include <chrono>

class Deadline {
 public:
  explicit Deadline(DWORD milliseconds) : end_(Clock::now() + std::chrono::milliseconds(milliseconds)) {}

  // Whole milliseconds until the deadline, rounded up so that a wait for them never ends before
  // it; 0 once it has passed.
  DWORD RemainingMilliseconds() const {
    const auto left = end_ - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }

 private:
  // The performance counter under Windows: fine-grained, unlike the tick count, which moves in
  // steps of about 16 ms and so could end a wait before its time.
  using Clock = std::chrono::steady_clock;
  Clock::time_point end_;
};
