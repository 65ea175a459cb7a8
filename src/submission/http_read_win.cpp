#include "submission/http_read.h"

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <utility>

#include "platform/gui_marshal.h"
#include "platform/scoped_win.h"
#include "submission/http_address.h"

namespace {

struct InternetHandleTraits {
  using Value = HINTERNET;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { InternetCloseHandle(v); }
};
using UniqueInternetHandle = UniqueResource<InternetHandleTraits>;

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// One client session for the whole process, opened on first use.
HINTERNET Session() {
  static const UniqueInternetHandle session(InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  return session.Get();
}

DWORD Milliseconds(std::chrono::milliseconds duration) { return static_cast<DWORD>(duration.count()); }

// What a read has taken, shared by the thread that reads and the thread that waits for it. The
// waiting thread may give up first: it then closes the request, which makes a blocked call of
// the HTTP client return, and leaves with the bytes that have come.
class ReadState {
 public:
  ReadState() = default;
  ReadState(const ReadState&) = delete;
  ReadState& operator=(const ReadState&) = delete;

  // Reader: the request is held here from now on. False when the waiter has given up already.
  bool Hold(UniqueInternetHandle request) {
    ScopedExclusiveLock lock(lock_);
    if (abandoned_) return false;
    request_ = std::move(request);
    return true;
  }
  void Append(const char* bytes, DWORD count) {
    ScopedExclusiveLock lock(lock_);
    body_.append(bytes, count);
  }
  // Reader, when it is done with the request.
  void Close() {
    ScopedExclusiveLock lock(lock_);
    request_.Reset();
  }

  // Waiter: ends the read where it stands.
  void Abandon() {
    ScopedExclusiveLock lock(lock_);
    abandoned_ = true;
    request_.Reset();
  }
  std::string Body() {
    ScopedExclusiveLock lock(lock_);
    return body_;
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  bool abandoned_ = false;
  UniqueInternetHandle request_;
  std::string body_;
};

struct ReadJob {
  HttpAddress address;
  HttpTimeouts timeouts;
  std::shared_ptr<ReadState> state;
};

void SetTimeouts(HINTERNET request, const HttpTimeouts& timeouts) {
  const std::pair<DWORD, std::chrono::milliseconds> options[] = {
      {INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.connect},
      {INTERNET_OPTION_SEND_TIMEOUT, timeouts.send},
      {INTERNET_OPTION_RECEIVE_TIMEOUT, timeouts.receive},
  };
  for (const auto& [option, duration] : options) {
    DWORD value = Milliseconds(duration);
    InternetSetOptionA(request, option, &value, sizeof value);
  }
}

// Asking how much has arrived before each read returns every byte as soon as it is there, so a
// body that breaks off keeps all that came before the break.
void ReadBody(HINTERNET request, ReadState& state) {
  std::string chunk;
  for (;;) {
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) return;
    chunk.resize(available);
    DWORD read = 0;
    const BOOL ok = InternetReadFile(request, chunk.data(), available, &read);
    state.Append(chunk.data(), read);
    if (!ok || read == 0) return;
  }
}

void Read(const ReadJob& job) {
  const HttpAddress& parts = job.address;
  if (!Session()) return;
  const UniqueInternetHandle connection(
      InternetConnectA(Session(), parts.host.c_str(), parts.port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return;

  const char* acceptTypes[] = {"*/*", nullptr};
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  if (parts.secure) flags |= INTERNET_FLAG_SECURE;
  UniqueInternetHandle request(
      HttpOpenRequestA(connection.Get(), "GET", parts.target.c_str(), "HTTP/1.0", nullptr, acceptTypes, flags, 0));
  if (!request) return;
  SetTimeouts(request.Get(), job.timeouts);
  // Used, not owned, from here on: the waiter may close it to end a blocked call.
  const HINTERNET used = request.Get();
  ReadState& state = *job.state;
  if (!state.Hold(std::move(request))) return;
  if (HttpSendRequestA(used, nullptr, 0, nullptr, 0)) ReadBody(used, state);
  state.Close();
}

DWORD WINAPI ReadThread(LPVOID parameter) {
  const std::unique_ptr<ReadJob> job(static_cast<ReadJob*>(parameter));
  Read(*job);
  return 0;
}

}  // namespace

std::string HttpRead(const std::string& address, const HttpTimeouts& timeouts) {
  std::optional<HttpAddress> parts = SplitHttpAddress(address);
  if (!parts) return {};
  auto state = std::make_shared<ReadState>();
  auto job = std::make_unique<ReadJob>(ReadJob{std::move(*parts), timeouts, state});
  const UniqueHandle reader(CreateThread(nullptr, 0, ReadThread, job.get(), 0, nullptr));
  if (!reader) return {};
  job.release();
  if (!WaitAnsweringWorkerSteps(reader.Get(), Milliseconds(timeouts.whole))) state->Abandon();
  return state->Body();
}
