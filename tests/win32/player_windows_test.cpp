/*
 * Tests two window helpers on real top-level windows of this process: ReadWindowTitle's 255-byte
 * cut and its empty result for a null or destroyed handle, and FindNetEaseMainWindow's choice of
 * whichever window of its class lies uppermost. Windows are registered, created and kept in
 * windows_ by the fixture's Make.
 */
#include "watcher/player_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scoped_win.h"
#include "platform/window_class.h"

namespace {

class TopLevelWindows : public ::testing::Test {
 protected:
  HWND Make(const char* className, const std::string& title) {
    RegisterWindowClass({.name = className});
    HWND window = CreateWindowExA(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    windows_.emplace_back(window);
    return window;
  }
  std::vector<UniqueWindow> windows_;
};

TEST_F(TopLevelWindows, ReadWindowTitleCutsAt255Bytes) {
  const std::string longTitle(300, 'x');
  HWND window = Make("VeltrinTitleTest", longTitle);
  EXPECT_EQ(ReadWindowTitle(window), longTitle.substr(0, 255));
  EXPECT_EQ(ReadWindowTitle(nullptr), "");
  HWND gone = Make("VeltrinTitleTest", "gone");
  windows_.back().Reset();
  EXPECT_EQ(ReadWindowTitle(gone), "");
}

TEST_F(TopLevelWindows, NetEaseMainWindowIsTheUpperOfItsClass) {
  EXPECT_EQ(FindNetEaseMainWindow(), nullptr);
  HWND lower = Make(kNetEaseWindowClass, "Lower - x");
  HWND upper = Make(kNetEaseWindowClass, "Upper - x");
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Putting lower just beneath upper fixes their order whatever the system chose at creation; the
  // move of lower to HWND_TOP below then reverses it.
  SetWindowPos(lower, upper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(FindNetEaseMainWindow(), upper);
  SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(FindNetEaseMainWindow(), lower);
}

}  // namespace
