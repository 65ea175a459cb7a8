// The topmost switch and edge docking as the user meets them: restored from the settings at the
// start, changed by the switches, and the window sliding off the left edge and back.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_layout.h"
#include "platform/tray_icon.h"
#include "platform/window_messages.h"
#include "support/driver.h"

namespace e2e {
namespace {

using namespace mainwin;

constexpr POINT kFarAway{900, 900};

bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool LeftBecomes(HWND window, int left, std::chrono::milliseconds timeout = 10s) {
  return WaitUntil([&] { return WindowRect(window).left == left; }, timeout);
}

// A click on a control as the mouse gives it.
void Click(HWND control) {
  const LPARAM point = MAKELPARAM(5, 5);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(control, WM_LBUTTONUP, 0, point);
}

class TopmostAndDocking : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_store::Clear();
    SetCursorPos(kFarAway.x, kFarAway.y);
  }
};

TEST_F(TopmostAndDocking, OnlyTheTextOneTurnsEitherOnAtStartAndNeitherIsRewritten) {
  struct Case {
    std::optional<std::string> stored;
    bool on;
  };
  const Case cases[] = {{"1", true}, {"0", false}, {" 1", false}, {"true", false}, {"", false}, {std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? "\"" + *c.stored + "\"" : "absent");
    settings_store::Clear();
    if (c.stored) {
      settings_store::Write("ckzd", *c.stored);
      settings_store::Write("cktk", *c.stored);
    }
    ProgramFolder folder;
    RunningProgram program(folder);
    HWND main = program.MainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(StartUpFinished());

    EXPECT_EQ(IsTopmost(main), c.on);
    EXPECT_EQ(program.SwitchState(选择框窗口置顶), c.on ? 1 : 0);
    EXPECT_EQ(program.SwitchState(选择框贴边隐藏), c.on ? 1 : 0);
    EXPECT_EQ(settings_store::Read("ckzd"), c.stored);
    EXPECT_EQ(settings_store::Read("cktk"), c.stored);
  }
}

TEST_F(TopmostAndDocking, WithDockingOnAWindowAtTheLeftEdgeSlidesOffAndBackWithTheCursor) {
  settings_store::Write("cktk", "1");
  ProgramFolder folder;
  RunningProgram program(folder);
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartUpFinished());
  const RECT start = WindowRect(main);
  const int width = start.right - start.left;
  const int insideRow = start.top + 100;

  SetWindowPos(main, nullptr, 0, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(LeftBecomes(main, 2 - width));
  EXPECT_EQ(WindowRect(main).top, start.top);
  for (int column : {0, 1, 2}) {
    SCOPED_TRACE("column " + std::to_string(column));
    SetCursorPos(column, insideRow);
    ASSERT_TRUE(LeftBecomes(main, 0));
    SetCursorPos(kFarAway.x, kFarAway.y);
    ASSERT_TRUE(LeftBecomes(main, 2 - width));
  }
  EXPECT_EQ(WindowRect(main).top, start.top);
  EXPECT_EQ(WindowRect(main).right - WindowRect(main).left, width);
  EXPECT_EQ(settings_store::Read("cktk"), std::optional<std::string>("1"));
}

TEST_F(TopmostAndDocking, TheSwitchesApplyAndStoreTheUsersChoice) {
  ProgramFolder folder;
  RunningProgram program(folder);
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartUpFinished());
  const RECT start = WindowRect(main);

  Click(program.Control(选择框窗口置顶));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("ckzd") == "1"; }));
  EXPECT_TRUE(IsTopmost(main));
  Click(program.Control(选择框窗口置顶));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("ckzd") == "0"; }));
  EXPECT_FALSE(IsTopmost(main));
  const RECT afterTopmost = WindowRect(main);
  EXPECT_TRUE(afterTopmost.left == start.left && afterTopmost.top == start.top && afterTopmost.right == start.right &&
              afterTopmost.bottom == start.bottom);

  // The hidden check box sets the window topmost too, but stores nothing.
  SendMessageA(program.Control(选择框3), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsTopmost(main); }));
  EXPECT_EQ(settings_store::Read("ckzd"), std::optional<std::string>("0"));

  SetWindowPos(main, nullptr, 0, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Click(program.Control(选择框贴边隐藏));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("cktk") == "1"; }));
  const int width = start.right - start.left;
  ASSERT_TRUE(LeftBecomes(main, 2 - width));
  // Off: the timer stops and the window stays where it is.
  Click(program.Control(选择框贴边隐藏));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("cktk") == "0"; }));
  SetCursorPos(1, start.top + 100);
  EXPECT_FALSE(LeftBecomes(main, 0, 1s));
}

TEST_F(TopmostAndDocking, DockingStepsWhileTheWindowIsInTheTrayLeaveItsPlaceAlone) {
  settings_store::Write("cktk", "1");
  ProgramFolder folder;
  RunningProgram program(folder);
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartUpFinished());
  const RECT start = WindowRect(main);

  ShowWindow(main, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }));
  // Ten steps or so with the window minimised and hidden.
  Sleep(1000);
  PostMessageA(main, kTrayNotifyMessage, kTrayIconId, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }));
  const RECT back = WindowRect(main);
  EXPECT_TRUE(back.left == start.left && back.top == start.top && back.right == start.right &&
              back.bottom == start.bottom);
}

}  // namespace
}  // namespace e2e
