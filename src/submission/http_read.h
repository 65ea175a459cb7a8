// The HTTP read that a submission uses: one GET on the calling thread, which it blocks until the
// reply has been read or the request has failed. No time-out of its own; the platform's apply.
#pragma once

#include <string>

// The body of the reply to a GET of `address` (an absolute http or https address; the part from
// its first "#" on is not sent). The status is not examined: an error page's body is returned
// like any other. Empty when the address cannot be taken apart or the request cannot be made;
// when the body breaks off, the bytes that arrived before.
std::string HttpRead(const std::string& address);
