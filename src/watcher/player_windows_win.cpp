#include "watcher/player_windows.h"

std::string ReadWindowTitle(HWND window) {
  char buffer[256] = {};
  // Some systems answer for a null handle or leave stray bytes for a dead window; neither has a
  // title here.
  if (!window || GetWindowTextA(window, buffer, sizeof buffer) <= 0) return {};
  return std::string(buffer);
}

HWND FindWindowByClassAndTitle(HWND parent, HWND after, const char* className, const char* title) {
  return FindWindowExA(parent, after, className, title);
}

HWND FindNetEaseMainWindow() { return FindWindowByClassAndTitle(nullptr, nullptr, kNetEaseWindowClass, nullptr); }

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
