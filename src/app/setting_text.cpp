#include "app/setting_text.h"

#include <algorithm>
#include <limits>

bool IsSettingOn(const std::string& text) { return text == "1"; }

int32_t ReadDecimalSetting(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
    ++pos;
  }
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // The fraction only ever truncates away, so reading stops at the integer digits. The limit
  // is one past INT32_MAX so that INT32_MIN itself is reachable.
  constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    magnitude = std::min(magnitude * 10 + (text[pos] - '0'), limit);
    ++pos;
  }
  if (negative) {
    return static_cast<int32_t>(-magnitude);
  }
  return static_cast<int32_t>(std::min(magnitude, limit - 1));
}
