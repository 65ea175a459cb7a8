// The HTTP read against peers of the test's own on 127.0.0.1 that answer badly on purpose: what
// comes back, what goes out on the wire, and that every case ends by itself.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/scoped_win.h"
#include "submission/http_read.h"
#include "submission/key_submission.h"

namespace {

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

// A peer on 127.0.0.1 that takes one connection, keeps the request up to its blank line and
// then does what the test tells it to. Its thread gives up after a few seconds without a
// client, so a case whose request never comes still ends; once it has its client it stops
// listening, so that a client's second attempt is refused instead of left waiting.
class Peer {
 public:
  using Answer = std::function<void(SOCKET)>;

  explicit Peer(Answer answer) : listener_(Sockets().open(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = Sockets().hostToNetwork(INADDR_LOOPBACK);
    int length = sizeof address;
    if (Sockets().bind(listener_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        Sockets().listen(listener_.Get(), 1) != 0 ||
        Sockets().name(listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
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
    std::string body = HttpRead(address);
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

}  // namespace
