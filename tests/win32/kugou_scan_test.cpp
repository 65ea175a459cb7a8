#include "watcher/kugou_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <random>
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
    HWND window = MakeUnder(nullptr, WS_OVERLAPPED, className, title);
    if (windows_.size() > 1) {
      SetWindowPos(window, windows_[windows_.size() - 2].Get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return window;
  }

  // A window with the given parent (HWND_MESSAGE for a message-only one), left where it lands.
  HWND MakeUnder(HWND parent, DWORD style, const char* className, const std::string& title) {
    if (RegisterWindowClass({.name = className})) classes_.push_back(className);
    HWND window = CreateWindowExA(0, className, title.c_str(), style, 0, 0, 50, 50, parent, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    windows_.emplace_back(window);
    return window;
  }

  bool Listed(HWND window) const { return std::find(listed_.begin(), listed_.end(), window) != listed_.end(); }

  std::vector<UniqueWindow> windows_;
  std::vector<const char*> classes_;
  std::vector<HWND> listed_;
  std::atomic<HWND> kuGouMainWindow_{nullptr};
};

constexpr char kThemeWindowTitle[] =
    "\xD6\xF7\xCC\xE2\xC6\xA4\xB7\xF4\xD3\xEB\xB4\xB0\xBF\xDA\xB5\xF7\xD5\xFB";  // "主题皮肤与窗口调整"
constexpr char kCastWindowTitle[] = "\xBF\xE1\xB9\xB7\xCA\xD6\xBB\xFA\xCD\xB6\xB7\xC5";  // "酷狗手机投放"

BOOL CALLBACK AppendKuGouClassWindow(HWND window, LPARAM windows) {
  char className[256] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == kKuGouWindowClass) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// KuGou's windows as EnumWindows meets them: the order that decides which one is recorded.
std::vector<HWND> KuGouClassWindowsByEnumeration() {
  std::vector<HWND> windows;
  EnumWindows(AppendKuGouClassWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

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
  HWND variant = Make("KuGou_UI", "Artist - Song");
  Scan();
  // The window manager finds class names case-blind, so the variant is met and must be turned away.
  EXPECT_TRUE(Listed(variant));
  EXPECT_EQ(kuGouMainWindow_.load(), nullptr);
}

TEST_F(KuGouScan, OnlyTopLevelWindowsAreConsidered) {
  HWND host = Make("Notepad", "host");
  HWND topLevel = Make(kKuGouWindowClass, "Artist - Song");
  // Both come after the top-level one: taking either would replace it.
  HWND child = MakeUnder(host, WS_CHILD, kKuGouWindowClass, "Artist - Song");
  HWND messageOnly = MakeUnder(HWND_MESSAGE, 0, kKuGouWindowClass, "Artist - Song");
  ASSERT_NE(child, nullptr);
  ASSERT_NE(messageOnly, nullptr);
  Scan();
  EXPECT_TRUE(Listed(topLevel));
  EXPECT_FALSE(Listed(child));
  EXPECT_FALSE(Listed(messageOnly));
  EXPECT_EQ(kuGouMainWindow_.load(), topLevel);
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

TEST_F(KuGouScan, MeetsKuGouWindowsInEnumerationOrderWhateverTheZOrder) {
  std::vector<HWND> shuffled;
  for (const char* title : {"one", "two", "three", "four"}) {
    shuffled.push_back(Make(kKuGouWindowClass, title));
    shuffled.push_back(Make("Notepad", title));
  }
  HWND cast = Make(kKuGouWindowClass, kCastWindowTitle);
  shuffled.push_back(cast);
  const HWND places[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST};
  std::mt19937 random(14);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    for (int move = 0; move < 4; ++move) {
      HWND window = shuffled[random() % shuffled.size()];
      const size_t pick = random() % (std::size(places) + shuffled.size());
      HWND after = pick < std::size(places) ? places[pick] : shuffled[pick - std::size(places)];
      SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const std::vector<HWND> enumerated = KuGouClassWindowsByEnumeration();
    Scan();
    EXPECT_EQ(listed_, enumerated);
    HWND lastQualifying = nullptr;
    for (HWND window : enumerated) {
      if (window != cast) lastQualifying = window;
    }
    EXPECT_EQ(kuGouMainWindow_.load(), lastQualifying);
  }
}

}  // namespace
