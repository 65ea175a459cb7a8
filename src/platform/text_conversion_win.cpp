/*
 * Converts between ANSI code pages and UTF-16. Each function calls the system converter twice:
 * once to learn the size, once to fill a buffer of that size.
 */
#include "platform/text_conversion.h"

std::vector<wchar_t> AnsiToUtf16(const std::string& text, UINT codePage) {
  // Up to the first zero byte, as the system's texts end there; the terminator converts too.
  const char* bytes = text.c_str();
  // The +1 includes the terminator, so "ab" converts as 3 bytes and the block ends with L'\0'.
  const int byteCount = static_cast<int>(std::char_traits<char>::length(bytes)) + 1;
  const int units = MultiByteToWideChar(codePage, 0, bytes, byteCount, nullptr, 0);
  if (units <= 0) return {L'\0'};
  std::vector<wchar_t> block(static_cast<size_t>(units), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes, byteCount, block.data(), units) == 0) return {L'\0'};
  return block;
}

std::wstring Utf16FromAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A failed size call gives 0, so the string stays empty. The resize trims to the count the
  // second call wrote.
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size())));
  return wide;
}

std::string AnsiFromUtf16(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string ansi(WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  ansi.resize(
      WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr));
  return ansi;
}
