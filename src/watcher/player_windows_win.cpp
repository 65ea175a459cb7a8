#include "watcher/player_windows.h"

namespace {

// FindWindowExA with the arguments in this order; a null class or title matches any.
HWND FindWindowByClassAndTitle(HWND parent, HWND after, const char* className, const char* title) {
  return FindWindowExA(parent, after, className, title);
}

}  // namespace

std::string ReadWindowTitle(HWND window) {
  char buffer[256] = {};
  // Some systems answer for a null handle or leave stray bytes for a dead window; neither has a
  // title here.
  if (!window || GetWindowTextA(window, buffer, sizeof buffer) <= 0) return {};
  return std::string(buffer);
}

HWND FindNetEaseMainWindow() { return FindWindowByClassAndTitle(nullptr, nullptr, kNetEaseWindowClass, nullptr); }
