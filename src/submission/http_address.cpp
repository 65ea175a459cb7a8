#include "submission/http_address.h"

namespace {

// prefix must be lower case, because only the text's ASCII capitals are folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char ch = text[i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != prefix[i]) return false;
  }
  return true;
}

// Digits only, 1 to 65535; an empty port means the scheme's default.
bool ReadPort(std::string_view digits, std::uint16_t& port) {
  if (digits.empty()) return true;
  unsigned value = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + static_cast<unsigned>(ch - '0');
    // Checked after each digit, so a long run of digits fails before the value can overflow;
    // leading zeros pass, so "0080" gives 80.
    if (value > 65535) return false;
  }
  // ":0" is rejected, while a bare ":" keeps the scheme's default.
  if (value == 0) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

std::optional<HttpAddress> SplitHttpAddress(std::string_view address) {
  address = address.substr(0, address.find('#'));

  HttpAddress parts;
  std::string_view rest;
  if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
    parts.port = 80;
  } else if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
    parts.secure = true;
    parts.port = 443;
  } else {
    return std::nullopt;
  }

  const size_t authorityEnd = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, authorityEnd);
  const std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  // A colon inside brackets belongs to an IPv6 literal, not to the port.
  const size_t bracketEnd = authority.rfind(']');
  const size_t colon = authority.rfind(':');
  std::string_view host = authority;
  // In "[::1]" the last colon comes before the bracket, so it is taken as part of the host.
  if (colon != std::string_view::npos && (bracketEnd == std::string_view::npos || colon > bracketEnd)) {
    if (!ReadPort(authority.substr(colon + 1), parts.port)) return std::nullopt;
    host = authority.substr(0, colon);
  }
  if (host.empty()) return std::nullopt;

  parts.host = std::string(host);
  parts.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
  return parts;
}
