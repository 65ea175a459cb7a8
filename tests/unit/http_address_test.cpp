/*
 * Tests SplitHttpAddress, which splits an absolute http or https address into a secure flag, host,
 * port and request target, or gives no value. It also tests ReplyNoticeText, which cuts a reply at
 * its first zero byte. One table lists accepted addresses with their expected parts, and another
 * lists addresses that must be refused.
 */
#include "submission/http_address.h"

#include <gtest/gtest.h>

#include <string>

#include "submission/key_submission.h"

namespace {

// The expected parts of one accepted address. When the address names no port, or leaves the colon
// empty, port holds 443 for https and 80 for http.
struct Split {
  const char* address;
  bool secure;
  const char* host;
  int port;
  const char* target;
};

// These cases show that the scheme is matched without regard to case and that host and target keep
// their case. A missing path becomes "/", a query with no path gets "/" in front, brackets stay on
// an IPv6 host, and the target ends at the first "#".
TEST(SplitHttpAddress, TakesAbsoluteAddressesApartWithoutTouchingTheirBytes) {
  const Split cases[] = {
      {"http://127.0.0.1:38519/a.asp?x=1&y=2", false, "127.0.0.1", 38519, "/a.asp?x=1&y=2"},
      {"https://example.com", true, "example.com", 443, "/"},
      {"http://example.com", false, "example.com", 80, "/"},
      {"HTTP://Host/Path", false, "Host", 80, "/Path"},
      {"hTTpS://h:8443/", true, "h", 8443, "/"},
      {"http://h?q=1", false, "h", 80, "/?q=1"},
      {"http://h:/p", false, "h", 80, "/p"},
      {"http://h:65535/p", false, "h", 65535, "/p"},
      {"http://[::1]:8080/p", false, "[::1]", 8080, "/p"},
      {"http://[::1]/p", false, "[::1]", 80, "/p"},
      // Only the first "#" matters, and what follows it is gone.
      {"http://h/p?q=1#frag#more", false, "h", 80, "/p?q=1"},
      {"http://h:81#x", false, "h", 81, "/"},
      // A colon or an "@" after the host belongs to the path or query.
      {"http://h/p?next=http://u@x:99/", false, "h", 80, "/p?next=http://u@x:99/"},
      // GBK bytes, blanks and escapes go on as they are: nothing decoded, nothing encoded.
      {"http://h/\xD7\xA2\xB2\xE1.asp?\xB7\xC0IE=VT&k=%A1%B6 a+b%zz", false, "h", 80,
       "/\xD7\xA2\xB2\xE1.asp?\xB7\xC0IE=VT&k=%A1%B6 a+b%zz"},
  };
  for (const Split& expected : cases) {
    // Labels every failure with the address being checked.
    SCOPED_TRACE(expected.address);
    const auto parts = SplitHttpAddress(expected.address);
    // An ASSERT inside the loop ends the whole test, so cases after the first unsplittable address
    // go unchecked.
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->secure, expected.secure);
    EXPECT_EQ(parts->host, expected.host);
    EXPECT_EQ(parts->port, expected.port);
    EXPECT_EQ(parts->target, expected.target);
  }
}

TEST(SplitHttpAddress, RefusesWhatIsNoAbsoluteHttpAddress) {
  // Refused inputs: relative and scheme-relative forms, other schemes, a single slash, an empty
  // host, a port of 0, above 65535, not made of digits or signed, user information before the
  // host, and a "#" before or inside the scheme.
  const char* const refused[] = {
      "",
      "/registration.asp?x=1",
      "127.0.0.1:38519/a",
      "//h/p",
      "ftp://h/p",
      "file:///C:/x",
      "mailto:a@b",
      "http:/h/p",
      "http://",
      "http:///p",
      "http://?q",
      "http://:80/p",
      "http://h:0/p",
      "http://h:65536/p",
      "http://h:99999999999999999999/p",
      "http://h:8x/p",
      "http://h:-1/p",
      "http://user:pass@h/p",
      "#http://h/p",
      "ht#tp://h/p",
  };
  for (const char* address : refused) {
    EXPECT_FALSE(SplitHttpAddress(address).has_value()) << address;
  }
}

TEST(ReplyNoticeText, EndsAtTheFirstZeroByte) {
  EXPECT_EQ(ReplyNoticeText(""), "");
  EXPECT_EQ(ReplyNoticeText("\xCC\xE1\xBD\xBB OK"), "\xCC\xE1\xBD\xBB OK");
  // A length is given so that the embedded zero bytes survive; a plain literal would end the
  // string at the first one. Only "ab" comes before the first zero.
  EXPECT_EQ(ReplyNoticeText(std::string("ab\0cd\0e", 7)), "ab");
  EXPECT_EQ(ReplyNoticeText(std::string("\0abc", 4)), "");
}

}  // namespace
