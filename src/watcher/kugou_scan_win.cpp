#include "watcher/kugou_scan.h"

#include <string>

#include "watcher/player_windows.h"

namespace {

// KuGou's other top-level windows of the same class carry these titles.
constexpr const char* kExcludedTitles[] = {
    "\xD6\xF7\xCC\xE2\xC6\xA4\xB7\xF4\xD3\xEB\xB4\xB0\xBF\xDA\xB5\xF7\xD5\xFB",  // "主题皮肤与窗口调整"
    "\xBF\xE1\xB9\xB7\xCA\xD6\xBB\xFA\xCD\xB6\xB7\xC5",                          // "酷狗手机投放"
    "",
};

bool IsExcludedTitle(const std::string& title) {
  for (const char* excluded : kExcludedTitles) {
    if (title == excluded) return true;
  }
  return false;
}

std::string GetWindowClassName(HWND window) {
  char buffer[256] = {};
  if (GetClassNameA(window, buffer, sizeof buffer) <= 0) return {};
  return std::string(buffer);
}

std::string GetWindowTitle(HWND window) { return ReadWindowTitle(window); }

BOOL AppendWindowHandle(std::vector<HWND>& windows, HWND window) {
  if (window) windows.push_back(window);
  return TRUE;
}

}  // namespace

void ScanForKuGouMainWindow(std::vector<HWND>& windows, std::atomic<HWND>& kuGouMainWindow) {
  windows.clear();
  EnumWindows(AppendWindowHandleCallback, reinterpret_cast<LPARAM>(&windows));
  // The last qualifying window in enumeration order wins; none leaves the old value.
  for (HWND window : windows) {
    if (GetWindowClassName(window) != kKuGouWindowClass) continue;
    if (IsExcludedTitle(GetWindowTitle(window))) continue;
    kuGouMainWindow.store(window);
  }
}

BOOL CALLBACK AppendWindowHandleCallback(HWND window, LPARAM windows) {
  return AppendWindowHandle(*reinterpret_cast<std::vector<HWND>*>(windows), window);
}
