// The topmost switch and edge docking as the user meets them: restored from the settings at the
// start, changed by the switches, and the window sliding off the left edge and back.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_layout.h"
#include "platform/tray_icon.h"
#include "platform/window_messages.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

// Far from the left edge, so a docked window sees no cursor near it.
constexpr POINT kFarAway{900, 900};

bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Polls until the window's left edge equals left, and returns false if the timeout passes first.
bool LeftBecomes(HWND window, int left, std::chrono::milliseconds timeout = 10s) {
  return WaitUntil([&] { return WindowRect(window).left == left; }, timeout);
}

// A click on a control as the mouse gives it.
void Click(HWND control) {
  const LPARAM point = MAKELPARAM(5, 5);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(control, WM_LBUTTONUP, 0, point);
}

class TopmostAndDocking : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The cursor is parked away before each test so a leftover position cannot bring a docked
    // window back out.
    SetCursorPos(kFarAway.x, kFarAway.y);
  }
};

TEST_F(TopmostAndDocking, OnlyTheTextOneTurnsEitherOnAtStartAndNeitherIsRewritten) {
  struct Case {
    std::optional<std::string> stored;
    bool on;
  };
  // Only the exact text "1" turns both switches on; a leading blank, another word, an empty value
  // or an absent key all leave them off.
  const Case cases[] = {{"1", true}, {"0", false}, {" 1", false}, {"true", false}, {"", false}, {std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? "\"" + *c.stored + "\"" : "absent");
    // Each case starts from a new folder and an empty store, so the settings of the previous case
    // do not carry over.
    UseNewFolder();
    settings_store::Clear();
    if (c.stored) {
      settings_store::Write("ckzd", *c.stored);
      settings_store::Write("cktk", *c.stored);
    }
    ASSERT_TRUE(Start());

    EXPECT_EQ(IsTopmost(Main()), c.on);
    EXPECT_EQ(Program().SwitchState(选择框窗口置顶), c.on ? 1 : 0);
    EXPECT_EQ(Program().SwitchState(选择框贴边隐藏), c.on ? 1 : 0);
    // Both values come back as written and an absent key stays absent, so start-up writes neither
    // key.
    EXPECT_EQ(settings_store::Read("ckzd"), c.stored);
    EXPECT_EQ(settings_store::Read("cktk"), c.stored);
  }
}

TEST_F(TopmostAndDocking, WithDockingOnAWindowAtTheLeftEdgeSlidesOffAndBackWithTheCursor) {
  settings_store::Write("cktk", "1");
  ASSERT_TRUE(Start());
  const RECT start = WindowRect(Main());
  const int width = start.right - start.left;
  const int insideRow = start.top + 100;

  // Moving to the left edge starts the slide, and a docked window keeps 2 pixels showing: a width
  // of 300 gives a left of -298.
  SetWindowPos(Main(), nullptr, 0, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(LeftBecomes(Main(), 2 - width));
  EXPECT_EQ(WindowRect(Main()).top, start.top);
  // Putting the cursor in column 0, 1 or 2 at the edge brings the window back to left 0, and
  // moving the cursor away docks the window again.
  for (int column : {0, 1, 2}) {
    SCOPED_TRACE("column " + std::to_string(column));
    SetCursorPos(column, insideRow);
    ASSERT_TRUE(LeftBecomes(Main(), 0));
    SetCursorPos(kFarAway.x, kFarAway.y);
    ASSERT_TRUE(LeftBecomes(Main(), 2 - width));
  }
  // Docking moves the window only sideways, so its top and width stay as they were.
  EXPECT_EQ(WindowRect(Main()).top, start.top);
  EXPECT_EQ(WindowRect(Main()).right - WindowRect(Main()).left, width);
  EXPECT_EQ(settings_store::Read("cktk"), std::optional<std::string>("1"));
}

TEST_F(TopmostAndDocking, TheSwitchesApplyAndStoreTheUsersChoice) {
  ASSERT_TRUE(Start());
  const RECT start = WindowRect(Main());

  Click(Program().Control(选择框窗口置顶));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("ckzd") == "1"; }));
  EXPECT_TRUE(IsTopmost(Main()));
  Click(Program().Control(选择框窗口置顶));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("ckzd") == "0"; }));
  EXPECT_FALSE(IsTopmost(Main()));
  const RECT afterTopmost = WindowRect(Main());
  // Turning topmost on and then off leaves the window's place and size unchanged.
  EXPECT_TRUE(afterTopmost.left == start.left && afterTopmost.top == start.top && afterTopmost.right == start.right &&
              afterTopmost.bottom == start.bottom);

  // The hidden check box sets the window topmost too, but stores nothing.
  SendMessageA(Program().Control(选择框3), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsTopmost(Main()); }));
  EXPECT_EQ(settings_store::Read("ckzd"), std::optional<std::string>("0"));

  // The window is placed at the edge first so that turning docking on has a window to slide.
  SetWindowPos(Main(), nullptr, 0, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Click(Program().Control(选择框贴边隐藏));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("cktk") == "1"; }));
  const int width = start.right - start.left;
  ASSERT_TRUE(LeftBecomes(Main(), 2 - width));
  // Off: the timer stops and the window stays where it is.
  Click(Program().Control(选择框贴边隐藏));
  ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("cktk") == "0"; }));
  SetCursorPos(1, start.top + 100);
  // For a second the window stays docked even with the cursor at column 1, because docking is off.
  EXPECT_FALSE(LeftBecomes(Main(), 0, 1s));
}

TEST_F(TopmostAndDocking, DockingStepsWhileTheWindowIsInTheTrayLeaveItsPlaceAlone) {
  settings_store::Write("cktk", "1");
  ASSERT_TRUE(Start());
  const RECT start = WindowRect(Main());

  // The docking steps that run while the window is minimised and hidden must not record a new
  // place.
  ShowWindow(Main(), SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Main()); }));
  // Ten steps or so with the window minimised and hidden.
  Sleep(1000);
  // Posts the tray icon's notification for a left click, which restores and shows the window.
  PostMessageA(Main(), kTrayNotifyMessage, kTrayIconId, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Main()) && !IsIconic(Main()); }));
  // The restored window is back at its starting rectangle, not moved by the steps that ran while
  // it was hidden.
  const RECT back = WindowRect(Main());
  EXPECT_TRUE(back.left == start.left && back.top == start.top && back.right == start.right &&
              back.bottom == start.bottom);
}

}  // namespace
}  // namespace e2e
