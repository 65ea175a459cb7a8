// vltn-key-service: the stand-in key-lookup service on loopback, for running and testing the
// program without the real one. Ends cleanly on SIGINT or SIGTERM.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "build_settings.h"
#include "key_service/key_service.h"
#include "key_service/record_store.h"

namespace {

constexpr char kUsage[] =
    "usage: vltn-key-service [--port N] [--store FILE]\n"
    "  --port N      port on 127.0.0.1 (default: the build's service port; 0 picks a free one)\n"
    "  --store FILE  file that keeps the received key records (default: key-records.txt)\n"
    "Each record is stored as <byte count>:<bytes as received>,\\n\n"
    "A GET of /stall-next-submission makes the reply to the next submission stall after its\n"
    "first bytes (for up to 60 s), as a service that hangs would.\n";

// Longer than the program's time-outs, so that the program is the one to give up.
constexpr std::chrono::seconds kStallHold(60);

struct Options {
  int port = build_settings::kServicePort;
  std::string storeFile = "key-records.txt";
};

bool ParsePort(std::string_view text, int& port) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return false;
  port = value;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--port" && hasValue) {
      if (!ParsePort(argv[++i], options.port)) return false;
    } else if (argument == "--store" && hasValue) {
      options.storeFile = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // Taken by sigwait below rather than by a handler: stopping the server is no async-signal-safe
  // work. Blocked before any thread starts, so every thread inherits the mask. A shell starting
  // us in the background may have set SIGINT to be ignored, and sigwait never sees ignored ones.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

  httplib::Server server;
  auto stalls = std::make_shared<key_service::StalledReplies>(kStallHold);
  key_service::AddKeyServiceRoutes(server, key_service::BuildSettings(),
                                   std::make_shared<key_service::RecordStore>(options.storeFile), stalls);
  const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                     : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
  if (port <= 0) {
    std::fprintf(stderr, "vltn-key-service: cannot listen on 127.0.0.1:%d: %s\n", options.port, std::strerror(errno));
    return 1;
  }

  std::atomic<bool> serverEnded = false;
  std::atomic<bool> stopRequested = false;
  std::thread serving([&] {
    server.listen_after_bind();
    serverEnded = true;
    if (!stopRequested) kill(getpid(), SIGTERM);  // the server failed on its own: wake the sigwait
  });
  // stop() only takes effect once the server runs.
  while (!server.is_running() && !serverEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::printf("vltn-key-service: listening on http://127.0.0.1:%d/, records go to %s\n", port,
              options.storeFile.c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&endSignals, &received);
  const bool failed = serverEnded;
  stopRequested = true;
  // The server ends once its threads have: a stalled reply must not keep one.
  stalls->EndAll();
  server.stop();
  serving.join();
  std::printf("vltn-key-service: %s\n", failed ? "the server failed" : "stopped");
  return failed ? 1 : 0;
}
