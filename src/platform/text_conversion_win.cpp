#include "platform/text_conversion.h"

std::vector<wchar_t> AnsiToUtf16(const std::string& text, UINT codePage) {
  // Up to the first zero byte, as the system's texts end there; the terminator converts too.
  const char* bytes = text.c_str();
  const int byteCount = static_cast<int>(std::char_traits<char>::length(bytes)) + 1;
  const int units = MultiByteToWideChar(codePage, 0, bytes, byteCount, nullptr, 0);
  if (units <= 0) return {L'\0'};
  std::vector<wchar_t> block(static_cast<size_t>(units), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes, byteCount, block.data(), units) == 0) return {L'\0'};
  return block;
}
