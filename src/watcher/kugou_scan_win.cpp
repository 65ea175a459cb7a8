#include "watcher/kugou_scan.h"

#include <algorithm>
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

// Asks the window manager for the windows of KuGou's class only: reading every top-level window's
// class ourselves costs a round trip to the window server each, and desktops hold thousands. The
// walk goes from the top of the Z order down, as EnumWindows does, but under Wine it also meets
// message-only windows, which are no top-level windows. A window raised mid-walk can send it back
// to one already met, and one closed mid-walk ends it; the next scan sees the rest.
void ListTopLevelWindowsOfKuGouClass(std::vector<HWND>& windows) {
  const HWND desktop = GetDesktopWindow();
  std::vector<HWND> met;
  for (HWND window = FindWindowExA(nullptr, nullptr, kKuGouWindowClass, nullptr); window;
       window = FindWindowExA(nullptr, window, kKuGouWindowClass, nullptr)) {
    if (std::find(met.begin(), met.end(), window) != met.end()) return;
    met.push_back(window);
    if (GetAncestor(window, GA_PARENT) == desktop) windows.push_back(window);
  }
}

}  // namespace

void ScanForKuGouMainWindow(std::vector<HWND>& windows, std::atomic<HWND>& kuGouMainWindow) {
  windows.clear();
  ListTopLevelWindowsOfKuGouClass(windows);
  // The last qualifying window in Z order wins; none leaves the old value.
  for (HWND window : windows) {
    // The window manager's match is case-blind; KuGou's class is the exact name.
    if (GetWindowClassName(window) != kKuGouWindowClass) continue;
    if (IsExcludedTitle(GetWindowTitle(window))) continue;
    kuGouMainWindow.store(window);
  }
}
