// The HTTP read that a submission uses: one GET, which the calling thread waits for until the
// reply has been read, the request has failed or a time-out has passed.
#pragma once

#include <chrono>
#include <string>

// How long a read waits on its peer. Each phase has its own limit; `whole` bounds the read as
// such, whatever the HTTP client makes of the others and however slowly a peer trickles.
struct HttpTimeouts {
  std::chrono::milliseconds connect;
  std::chrono::milliseconds send;
  std::chrono::milliseconds receive;
  std::chrono::milliseconds whole;
};

// What a key submission gives the key service before it shows what has come.
inline constexpr HttpTimeouts kKeyServiceTimeouts{std::chrono::seconds(15), std::chrono::seconds(30),
                                                  std::chrono::seconds(30), std::chrono::seconds(35)};

// The body of the reply to a GET of `address` (an absolute http or https address; the part from
// its first "#" on is not sent). The status is not examined: an error page's body is returned
// like any other. Empty when the address cannot be taken apart or the request cannot be made;
// when the body breaks off or a time-out ends the read, the bytes that arrived before.
// The request runs on a thread of its own. On the GUI thread the wait still runs the workers'
// marshalled steps, and nothing else.
std::string HttpRead(const std::string& address, const HttpTimeouts& timeouts);
