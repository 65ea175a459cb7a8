// Replies that the stand-in service holds back on purpose, so that a client's time-outs can be
// tried against it: once armed, the next submission is answered with its headers and the start of
// its text, and then nothing, while the connection stays open.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace key_service {

class StalledReplies {
 public:
  // How long a stalled reply holds its connection at most: longer than any client's time-out
  // that is tried against it.
  explicit StalledReplies(std::chrono::milliseconds hold) : hold_(hold) {}

  void ArmNext();
  // True once for each ArmNext.
  bool TakeArmed();
  // Holds the calling thread for the hold time, or until EndAll; from the server's threads.
  void Hold();
  // Lets every held reply go, and every later one at once: for the service's end.
  void EndAll();

 private:
  std::chrono::milliseconds hold_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int armed_ = 0;
  bool ended_ = false;
};

}  // namespace key_service
