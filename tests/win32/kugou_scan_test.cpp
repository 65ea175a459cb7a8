#include "watcher/kugou_scan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/scoped_win.h"
#include "platform/window_class.h"

namespace {

// Real top-level windows of this process, created in order; a later one lies lower in Z order
// so that enumeration meets them in creation order.
class KuGouScan : public ::testing::Test {
 protected:
  void TearDown() override {
    windows_.clear();
    // Class names are case-blind within a process: each test starts with none of its own.
    for (const char* className : classes_) UnregisterClassA(className, GetModuleHandleA(nullptr));
  }

  void Scan() { ScanForKuGouMainWindow(listed_, kuGouMainWindow_); }

  HWND Make(const char* className, const std::string& title) {
    if (RegisterWindowClass({.name = className})) classes_.push_back(className);
    HWND window = CreateWindowExA(0, className, title.c_str(), WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!windows_.empty()) {
      SetWindowPos(window, windows_.back().Get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    windows_.emplace_back(window);
    return window;
  }

  std::vector<UniqueWindow> windows_;
  std::vector<const char*> classes_;
  std::vector<HWND> listed_;
  std::atomic<HWND> kuGouMainWindow_{nullptr};
};

constexpr char kThemeWindowTitle[] =
    "\xD6\xF7\xCC\xE2\xC6\xA4\xB7\xF4\xD3\xEB\xB4\xB0\xBF\xDA\xB5\xF7\xD5\xFB";  // "主题皮肤与窗口调整"
constexpr char kCastWindowTitle[] = "\xBF\xE1\xB9\xB7\xCA\xD6\xBB\xFA\xCD\xB6\xB7\xC5";  // "酷狗手机投放"

TEST_F(KuGouScan, NothingQualifyingKeepsTheRecordedWindow) {
  HWND earlier = reinterpret_cast<HWND>(0x1234);
  kuGouMainWindow_.store(earlier);
  Make("Notepad", "Artist - Song - x");
  Make(kKuGouWindowClass, kThemeWindowTitle);
  Make(kKuGouWindowClass, kCastWindowTitle);
  Make(kKuGouWindowClass, "");
  Make("kugou_ui2", "Artist - Song");
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), earlier);
}

TEST_F(KuGouScan, ClassNameIsComparedWithItsCase) {
  Make("KuGou_UI", "Artist - Song");
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), nullptr);
}

TEST_F(KuGouScan, RecordsTheLastQualifyingWindowInEnumerationOrder) {
  Make(kKuGouWindowClass, "first");
  HWND second = Make(kKuGouWindowClass, "second");
  Make(kKuGouWindowClass, kThemeWindowTitle);
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), second);
}

TEST_F(KuGouScan, ExcludedTitlesAreWholeTexts) {
  HWND castWithBlank = Make(kKuGouWindowClass, std::string(kCastWindowTitle) + " ");
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), castWithBlank);
}

TEST_F(KuGouScan, EachScanSeesTheWindowsAsTheyAreNow) {
  HWND first = Make(kKuGouWindowClass, "first");
  HWND second = Make(kKuGouWindowClass, "second");
  Scan();
  ASSERT_EQ(kuGouMainWindow_.load(), second);

  // What an earlier scan met counts no more: the window that qualified then does not now.
  SetWindowTextA(second, kThemeWindowTitle);
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), first);
  SetWindowTextA(second, "second again");
  Scan();
  EXPECT_EQ(kuGouMainWindow_.load(), second);
}

}  // namespace
