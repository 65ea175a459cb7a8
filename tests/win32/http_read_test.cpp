// The HTTP read against peers of the test's own on 127.0.0.1 that answer badly on purpose: what
// comes back, what goes out on the wire, that every case ends by itself, and that a peer that
// never answers holds the read no longer than its time-outs, while the GUI thread that waits for
// it still runs the workers' steps and nothing else.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui_marshal.h"
#include "platform/scoped_win.h"
#include "submission/http_read.h"
#include "submission/key_submission.h"

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

template <typename Function>
Function Bind(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Winsock, bound at run time: the test program links no socket library of its own.
struct Winsock {
  UniqueModule library{LoadLibraryA("ws2_32.dll")};
  decltype(&::WSAStartup) startup = Bind<decltype(&::WSAStartup)>(library.Get(), "WSAStartup");
  decltype(&::socket) open = Bind<decltype(&::socket)>(library.Get(), "socket");
  decltype(&::bind) bind = Bind<decltype(&::bind)>(library.Get(), "bind");
  decltype(&::listen) listen = Bind<decltype(&::listen)>(library.Get(), "listen");
  decltype(&::getsockname) name = Bind<decltype(&::getsockname)>(library.Get(), "getsockname");
  decltype(&::select) select = Bind<decltype(&::select)>(library.Get(), "select");
  decltype(&::accept) accept = Bind<decltype(&::accept)>(library.Get(), "accept");
  decltype(&::connect) connect = Bind<decltype(&::connect)>(library.Get(), "connect");
  decltype(&::ioctlsocket) control = Bind<decltype(&::ioctlsocket)>(library.Get(), "ioctlsocket");
  decltype(&::recv) receive = Bind<decltype(&::recv)>(library.Get(), "recv");
  decltype(&::send) send = Bind<decltype(&::send)>(library.Get(), "send");
  decltype(&::setsockopt) setOption = Bind<decltype(&::setsockopt)>(library.Get(), "setsockopt");
  decltype(&::shutdown) shutdown = Bind<decltype(&::shutdown)>(library.Get(), "shutdown");
  decltype(&::closesocket) close = Bind<decltype(&::closesocket)>(library.Get(), "closesocket");
  decltype(&::htonl) hostToNetwork = Bind<decltype(&::htonl)>(library.Get(), "htonl");
  decltype(&::ntohs) networkToHost = Bind<decltype(&::ntohs)>(library.Get(), "ntohs");
};

const Winsock& Sockets() {
  static const Winsock sockets = [] {
    Winsock loaded;
    WSADATA data{};
    if (loaded.startup) loaded.startup(MAKEWORD(2, 2), &data);
    return loaded;
  }();
  return sockets;
}

class Socket {
 public:
  explicit Socket(SOCKET socket = INVALID_SOCKET) : socket_(socket) {}
  ~Socket() { Close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  SOCKET Get() const { return socket_; }
  void Close() {
    if (socket_ != INVALID_SOCKET) Sockets().close(std::exchange(socket_, INVALID_SOCKET));
  }

 private:
  SOCKET socket_;
};

// Waits up to `milliseconds` for the socket to become readable.
bool Readable(SOCKET socket, long milliseconds) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  return Sockets().select(0, &set, nullptr, nullptr, &wait) == 1;
}

// Waits up to `milliseconds` for a connect under way to be made (or to fail).
bool Connected(SOCKET socket, long milliseconds) {
  fd_set made;
  FD_ZERO(&made);
  FD_SET(socket, &made);
  fd_set failed = made;
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  // select leaves in each set the sockets that are ready; FD_ISSET would need a socket library.
  return Sockets().select(0, nullptr, &made, &failed, &wait) > 0 && made.fd_count == 1;
}

bool SendAll(SOCKET socket, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const int chunk = static_cast<int>(std::min<size_t>(bytes.size() - sent, 64 * 1024));
    const int result = Sockets().send(socket, bytes.data() + sent, chunk, 0);
    if (result <= 0) return false;
    sent += static_cast<size_t>(result);
  }
  return true;
}

// Binds `listener` to a free port of 127.0.0.1 and listens there; `address` is then where.
bool ListenOnLoopback(SOCKET listener, int backlog, sockaddr_in& address) {
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = Sockets().hostToNetwork(INADDR_LOOPBACK);
  int length = sizeof address;
  return Sockets().bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
         Sockets().listen(listener, backlog) == 0 &&
         Sockets().name(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

// A peer on 127.0.0.1 that takes one connection, keeps the request up to its blank line and
// then does what the test tells it to. Its thread gives up after a few seconds without a
// client, so a case whose request never comes still ends; once it has its client it stops
// listening, so that a client's second attempt is refused instead of left waiting.
class Peer {
 public:
  using Answer = std::function<void(SOCKET)>;

  explicit Peer(Answer answer) : listener_(Sockets().open(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    if (!ListenOnLoopback(listener_.Get(), 1, address)) return;
    port_ = Sockets().networkToHost(address.sin_port);
    thread_ = std::thread([this, answer = std::move(answer)] { Serve(answer); });
  }
  ~Peer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int Port() const { return port_; }
  std::string Address(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
  // What the client sent up to and including the blank line; read once the peer is done.
  std::string Request() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return request_;
  }
  bool Connected() {
    Request();
    return connected_;
  }

 private:
  void Serve(const Answer& answer) {
    for (int waits = 0; waits < 50 && !stop_; ++waits) {
      if (!Readable(listener_.Get(), 100)) continue;
      Socket client(Sockets().accept(listener_.Get(), nullptr, nullptr));
      listener_.Close();
      if (client.Get() == INVALID_SOCKET) return;
      connected_ = true;
      char buffer[4096];
      // A TLS handshake record brings no blank line: it is all there is to wait for.
      for (int reads = 0;
           reads < 100 && request_.find("\r\n\r\n") == std::string::npos && (request_.empty() || request_[0] != '\x16');
           ++reads) {
        if (!Readable(client.Get(), 5000)) return;
        const int received = Sockets().receive(client.Get(), buffer, sizeof buffer, 0);
        if (received <= 0) return;
        request_.append(buffer, static_cast<size_t>(received));
      }
      answer(client.Get());
      return;
    }
  }

  Socket listener_;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
  std::string request_;
  bool connected_ = false;
};

// A listener on 127.0.0.1 that never accepts, its backlog filled by connections of its own, so
// that a further connect is never made: the host drops its SYNs, and nothing on loopback answers
// with a reset as it does for a port where no one listens. Listening with a backlog of 0 keeps
// the number of fillers small.
class FullBacklog {
 public:
  FullBacklog() : listener_(Sockets().open(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    if (!ListenOnLoopback(listener_.Get(), 0, address)) return;
    port_ = Sockets().networkToHost(address.sin_port);
    for (int fillers = 0; fillers < 32 && !full_; ++fillers) {
      auto& filler = fillers_.emplace_back(std::make_unique<Socket>(Sockets().open(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
      u_long nonBlocking = 1;
      Sockets().control(filler->Get(), FIONBIO, &nonBlocking);
      Sockets().connect(filler->Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
      full_ = !Connected(filler->Get(), 500);
    }
  }

  // True once a connect has stayed unmade: the next one will be too.
  bool Full() const { return full_; }
  std::string Address(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }

 private:
  Socket listener_;
  int port_ = 0;
  std::vector<std::unique_ptr<Socket>> fillers_;
  bool full_ = false;
};

// Sends the reply and ends the connection in order.
Peer::Answer Replies(std::string reply) {
  return [reply = std::move(reply)](SOCKET client) {
    SendAll(client, reply);
    Sockets().shutdown(client, SD_SEND);
    // Let the client read to the end before the socket goes.
    char sink[256];
    for (int reads = 0; reads < 100 && Readable(client, 2000) && Sockets().receive(client, sink, sizeof sink, 0) > 0;
         ++reads) {
    }
  };
}

// Sends the start of a reply, waits until the client has it, then resets the connection.
Peer::Answer ResetsAfter(std::string start) {
  return [start = std::move(start)](SOCKET client) {
    SendAll(client, start);
    Sleep(500);
    const linger abort{1, 0};
    Sockets().setOption(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
  };
}

// True once the client has closed its end, or when `milliseconds` have passed without.
bool WaitForClientToLeave(SOCKET client, DWORD milliseconds) {
  const ULONGLONG start = GetTickCount64();
  char sink[256];
  while (GetTickCount64() - start < milliseconds) {
    if (Readable(client, 100) && Sockets().receive(client, sink, sizeof sink, 0) <= 0) return true;
  }
  return false;
}

// Longer than any time-out of these tests' reads: the client is the one to give up.
constexpr DWORD kPeerPatienceMs = 20000;

// Sends `start` (maybe nothing) and then nothing more, holding the connection open.
Peer::Answer Stalls(std::string start) {
  return [start = std::move(start)](SOCKET client) {
    SendAll(client, start);
    WaitForClientToLeave(client, kPeerPatienceMs);
  };
}

// Sends `header`, then the bytes of `body` one at a time, each `intervalMs` after the last: never
// silent for as long as a receive time-out.
Peer::Answer Trickles(std::string header, std::string body, DWORD intervalMs) {
  return [header = std::move(header), body = std::move(body), intervalMs](SOCKET client) {
    if (!SendAll(client, header)) return;
    for (char byte : body) {
      if (!SendAll(client, std::string(1, byte)) || WaitForClientToLeave(client, intervalMs)) return;
    }
  };
}

std::string Body(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return body;
}

std::string Header(const std::string& statusLine, const std::string& extra = {}) {
  return statusLine + "\r\nContent-Type: text/plain; charset=gbk\r\n" + extra + "\r\n";
}

// Each case ends on its own, well inside the platform's time-outs. The longest read of a test
// goes into the XML report as longest_read_ms.
class HttpReadAgainstPeers : public ::testing::Test {
 protected:
  void TearDown() override { RecordProperty("longest_read_ms", static_cast<int>(longest_.count())); }

  std::string ReadTimed(const std::string& address) {
    const auto start = std::chrono::steady_clock::now();
    std::string body = HttpRead(address, kKeyServiceTimeouts);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    longest_ = std::max(longest_, took);
    EXPECT_LT(took, std::chrono::seconds(20)) << address;
    return body;
  }

 private:
  std::chrono::milliseconds longest_{0};
};

TEST_F(HttpReadAgainstPeers, RefusedConnectionGivesNothing) {
  int closedPort = 0;
  {
    Peer gone([](SOCKET) {});
    closedPort = gone.Port();
  }
  ASSERT_NE(closedPort, 0);
  EXPECT_EQ(ReadTimed("http://127.0.0.1:" + std::to_string(closedPort) + "/x"), "");
}

TEST_F(HttpReadAgainstPeers, ResetMidBodyKeepsTheBytesThatCame) {
  const std::string start = Body(5000);
  struct Case {
    const char* name;
    std::string header;
  } cases[] = {
      {"announced length", Header("HTTP/1.0 200 OK", "Content-Length: 100000\r\n")},
      {"read to the end", Header("HTTP/1.0 200 OK")},
  };
  for (const Case& reset : cases) {
    SCOPED_TRACE(reset.name);
    Peer peer(ResetsAfter(reset.header + start));
    ASSERT_NE(peer.Port(), 0);
    EXPECT_EQ(ReadTimed(peer.Address("/reply")), start);
  }
}

TEST_F(HttpReadAgainstPeers, KeepsZeroBytesAndTheReplyBoxEndsAtTheFirst) {
  const std::string body("\xCC\xE1\xBD\xBB\0tail\0", 10);  // "提交" NUL "tail" NUL
  Peer peer(Replies(Header("HTTP/1.0 200 OK") + body));
  const std::string read = ReadTimed(peer.Address("/reply"));
  EXPECT_EQ(read, body);
  EXPECT_EQ(ReplyNoticeText(read), "\xCC\xE1\xBD\xBB");
}

TEST_F(HttpReadAgainstPeers, ErrorStatusGivesItsBody) {
  for (const char* status :
       {"HTTP/1.0 404 Not Found", "HTTP/1.1 500 Internal Server Error", "HTTP/1.0 403 Forbidden"}) {
    SCOPED_TRACE(status);
    const std::string body = std::string("page of ") + status;
    Peer peer(Replies(Header(status, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body));
    EXPECT_EQ(ReadTimed(peer.Address("/x")), body);
  }
}

TEST_F(HttpReadAgainstPeers, ReadsABodyOfSeveralMegabytesWhole) {
  const std::string body = Body(6 * 1024 * 1024 + 17);
  struct Case {
    const char* name;
    std::string header;
  } cases[] = {
      {"announced length", Header("HTTP/1.0 200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n")},
      {"read to the end", Header("HTTP/1.0 200 OK")},
  };
  for (const Case& large : cases) {
    SCOPED_TRACE(large.name);
    Peer peer(Replies(large.header + body));
    const std::string read = ReadTimed(peer.Address("/large"));
    EXPECT_EQ(read.size(), body.size());
    EXPECT_TRUE(read == body);
  }
}

TEST_F(HttpReadAgainstPeers, AddressThatIsNoAbsoluteHttpAddressSendsNothing) {
  Peer peer(Replies(Header("HTTP/1.0 200 OK") + "reached"));
  const std::string port = std::to_string(peer.Port());
  for (const std::string& address :
       {std::string(), "127.0.0.1:" + port + "/x", "ftp://127.0.0.1:" + port + "/x", "//127.0.0.1:" + port + "/x",
        "http:127.0.0.1:" + port + "/x", "http://127.0.0.1:" + port + "0000/x", "#http://127.0.0.1:" + port + "/x"}) {
    EXPECT_EQ(ReadTimed(address), "") << address;
  }
  EXPECT_FALSE(peer.Connected());
}

// The request as it goes on the wire: line, version, headers, and the target byte for byte.
TEST_F(HttpReadAgainstPeers, SendsAPlainHttp10GetOfTheTargetAsGiven) {
  const std::string targets[] = {
      "/dir/page.asp?a=%41%a1%B6&b=c=d&e=+;,'!*()$@:/?x~-_.",
      "/\xD7\xA2\xB2\xE1.asp?\xB7\xC0IE=VT&k=%A1%B6",  // "/注册.asp?防IE=VT&k=%A1%B6"
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    Peer peer(Replies(Header("HTTP/1.0 200 OK") + "ok"));
    EXPECT_EQ(ReadTimed(peer.Address(target + "#fragment?y=1")), "ok");

    const std::string request = peer.Request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET " + target + " HTTP/1.0");
    for (const std::string& header :
         {std::string("Accept: */*"), std::string("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"),
          "Host: 127.0.0.1:" + std::to_string(peer.Port()),
          // Asked of any cache on the way; nothing is taken from one.
          std::string("Pragma: no-cache")}) {
      EXPECT_NE(request.find("\r\n" + header + "\r\n"), std::string::npos) << header << "\n" << request;
    }
    EXPECT_EQ(request.find("If-Modified-Since"), std::string::npos) << request;
    EXPECT_EQ(request.find("If-None-Match"), std::string::npos) << request;
    EXPECT_EQ(request.find("fragment"), std::string::npos) << request;
  }
}

// https speaks TLS from the first byte; a peer that answers no handshake gives nothing.
TEST_F(HttpReadAgainstPeers, HttpsStartsWithATlsHandshake) {
  Peer peer(Replies(Header("HTTP/1.0 200 OK") + "plain"));
  EXPECT_EQ(ReadTimed("https://127.0.0.1:" + std::to_string(peer.Port()) + "/x"), "");
  const std::string request = peer.Request();
  ASSERT_FALSE(request.empty());
  EXPECT_EQ(request[0], '\x16') << "no TLS handshake record";
}

// Short time-outs, so that the cases run in seconds; the program's own are longer.
constexpr HttpTimeouts kShort{1s, 1s, 1s, 4s};
// How late an ended read may come back: the HTTP client's own timing and a busy machine.
constexpr Milliseconds kLateness(1500);

struct Timed {
  std::string body;
  Milliseconds took;
};

Timed ReadWithin(const std::string& address, const HttpTimeouts& timeouts) {
  const auto start = std::chrono::steady_clock::now();
  std::string body = HttpRead(address, timeouts);
  return {std::move(body), std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start)};
}

TEST(HttpReadTimeouts, PeersThatNeverAnswerEndTheReadInTimeWithTheBytesThatCame) {
  const std::string header = Header("HTTP/1.0 200 OK", "Content-Length: 1000\r\n");
  const std::string trickled = Body(1000);
  struct Case {
    const char* name;
    Peer::Answer answer;  // none: a listener that never accepts
    std::string sent;     // the body bytes the peer sends, all or a start of them
    size_t atLeast;       // how many of them the read must keep
    Milliseconds endsAfter;
    Milliseconds endsBy;
  };
  const Case cases[] = {
      {"accepts and stays silent", Stalls(""), "", 0, kShort.receive, kShort.receive + kLateness},
      {"sends part of a body and stalls", Stalls(header + "the first part"), "the first part", 14, kShort.receive,
       kShort.receive + kLateness},
      // Wine's HTTP client does not keep the connect time-out: the bound on the whole read does.
      {"never accepts", nullptr, "", 0, kShort.connect, kShort.whole + kLateness},
      // No wait of the HTTP client lasts a receive time-out: only the bound on the whole read ends it.
      {"trickles a byte every 300 ms", Trickles(header, trickled, 300), trickled, 5, kShort.whole,
       kShort.whole + kLateness},
  };
  for (const Case& silent : cases) {
    SCOPED_TRACE(silent.name);
    std::optional<Peer> peer;
    std::optional<FullBacklog> backlog;
    std::string address;
    if (silent.answer) {
      peer.emplace(silent.answer);
      ASSERT_NE(peer->Port(), 0);
      address = peer->Address("/never");
    } else {
      backlog.emplace();
      ASSERT_TRUE(backlog->Full());
      address = backlog->Address("/never");
    }

    const Timed read = ReadWithin(address, kShort);
    EXPECT_GE(read.took, silent.endsAfter - 300ms);
    EXPECT_LE(read.took, silent.endsBy);
    EXPECT_GE(read.body.size(), silent.atLeast);
    EXPECT_EQ(read.body, silent.sent.substr(0, read.body.size()));
  }
}

// A window of the test's thread that counts what reaches it.
class CountingWindow {
 public:
  static constexpr UINT kProbe = WM_APP + 40;

  CountingWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HttpReadCountingWindow";
    RegisterClassA(&windowClass);
    window_.Reset(CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr,
                                  nullptr, windowClass.hInstance, nullptr));
  }

  HWND Get() const { return window_.Get(); }
  static int keys, paints, probes;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_KEYDOWN: ++keys; return 0;
      case WM_PAINT: {
        ++paints;
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
      }
      case kProbe: ++probes; return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  UniqueWindow window_;
};
int CountingWindow::keys = 0;
int CountingWindow::paints = 0;
int CountingWindow::probes = 0;

void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The read waited for on the GUI thread: a worker's steps run during the wait, one at a time;
// a key, a repaint and a message another thread sends wait until it is over.
TEST(HttpReadTimeouts, TheGuiThreadRunsTheWorkersStepsWhileItWaitsAndNothingElse) {
  InitGuiMarshal();
  CountingWindow window;
  ASSERT_NE(window.Get(), nullptr);
  DispatchWaitingMessages();
  CountingWindow::keys = CountingWindow::paints = CountingWindow::probes = 0;

  constexpr HttpTimeouts kTimeouts{1s, 1s, 2500ms, 4s};
  Peer peer(Stalls(""));
  ASSERT_NE(peer.Port(), 0);
  PostMessageA(window.Get(), WM_KEYDOWN, VK_SPACE, 1);
  InvalidateRect(window.Get(), nullptr, TRUE);

  WorkerToken token;
  constexpr int kSteps = 5;
  std::atomic<bool> readDone = false;
  int stepsRun = 0;
  bool allBeforeTheReadEnded = true;
  std::thread worker([&] {
    for (int step = 0; step < kSteps; ++step) {
      Sleep(150);
      RunOnGuiThread(token, [&] { ++stepsRun; });
      allBeforeTheReadEnded = allBeforeTheReadEnded && !readDone;
    }
  });
  DWORD_PTR probeResult = 0;
  LRESULT probeAnswered = 0;
  std::thread prober([&] {
    Sleep(300);
    probeAnswered = SendMessageTimeoutA(window.Get(), CountingWindow::kProbe, 0, 0, SMTO_NORMAL, 500, &probeResult);
  });

  const Timed read = ReadWithin(peer.Address("/never"), kTimeouts);
  readDone = true;
  EXPECT_EQ(CountingWindow::keys, 0);
  EXPECT_EQ(CountingWindow::paints, 0);
  EXPECT_EQ(CountingWindow::probes, 0);
  worker.join();
  prober.join();
  EXPECT_EQ(stepsRun, kSteps);
  EXPECT_TRUE(allBeforeTheReadEnded);
  EXPECT_EQ(probeAnswered, 0);
  EXPECT_EQ(read.body, "");
  EXPECT_LE(read.took, kTimeouts.receive + kLateness);

  // Once the wait is over, the thread's own messages are there to be taken as ever.
  DispatchWaitingMessages();
  EXPECT_EQ(CountingWindow::keys, 1);
  EXPECT_EQ(CountingWindow::paints, 1);
}

}  // namespace
