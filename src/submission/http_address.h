// How the HTTP read takes an address apart. Pure: no <windows.h>.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct HttpAddress {
  bool secure = false;  // https
  std::string host;
  std::uint16_t port = 0;  // the scheme's default unless the address names one
  std::string target;      // path and query, byte for byte as in the address; "/" at least
};

// The address up to its first "#", taken apart as an absolute http or https address. Nothing in
// it is decoded or encoded. Absent when it is no such address: another scheme or none, no host,
// credentials before the host, or a port that is not a number from 1 to 65535.
std::optional<HttpAddress> SplitHttpAddress(std::string_view address);
