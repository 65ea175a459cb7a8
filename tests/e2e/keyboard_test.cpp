// The keyboard as the user meets it: Tab, the arrows and Space reach only the controls that the
// window shows; the state holders beyond its edge take no input.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "submission/key_submission_window.h"
#include "support/driver.h"

namespace e2e {
namespace {

// The window that has the keyboard focus in the thread of `window`, or that window when none has.
HWND FocusIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus) return window;
  return info.hwndFocus;
}

// A key pressed and released where the focus is, as the keyboard delivers it; returns once the
// program has handled it.
void PressKey(RunningProgram& program, HWND window, WORD virtualKey) {
  HWND target = FocusIn(window);
  const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(target, WM_KEYDOWN, virtualKey, scanCode | 1);
  PostMessageA(target, WM_KEYUP, virtualKey, scanCode | 1 | 0xC0000000);
  ASSERT_TRUE(program.Settle());
}

// The control of `window` that holds `focus` (a combo's edit field belongs to its combo), or
// null when the focus is on no control of it.
HWND ControlHolding(HWND window, HWND focus) {
  for (HWND child = focus; child && child != window; child = GetParent(child)) {
    if (GetParent(child) == window) return child;
  }
  return nullptr;
}

bool LiesInside(HWND window, HWND control) {
  RECT client{}, bounds{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(control, &bounds);
  RECT common{};
  return IntersectRect(&common, &client, &bounds) != FALSE;
}

std::string Describe(HWND control) {
  char text[128] = {};
  GetWindowTextA(control, text, sizeof text);
  return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + text + "\"";
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { settings_store::Clear(); }
};

TEST_F(Keyboard, TabArrowsAndSpaceStayOnTheVisibleControls) {
  using namespace mainwin;
  ProgramFolder folder;
  RunningProgram program(folder);
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartUpFinished());
  const size_t windowsBefore = program.TopLevelWindows().size();

  std::set<int> reached;
  for (int press = 0; press < 24; ++press) {
    PressKey(program, main, VK_TAB);
    HWND control = ControlHolding(main, FocusIn(main));
    if (!control) continue;
    reached.insert(GetDlgCtrlID(control));
    EXPECT_TRUE(LiesInside(main, control)) << "Tab reached " << Describe(control);
    // What a user tries where the focus is: a pick on the selector is a real pick, so it is left
    // to the selector's own tests.
    if (GetDlgCtrlID(control) == 组合框EX1) continue;
    for (WORD key : {VK_SPACE, VK_DOWN, VK_RIGHT}) {
      PressKey(program, main, key);
      HWND after = ControlHolding(main, FocusIn(main));
      if (after) {
        EXPECT_TRUE(LiesInside(main, after)) << "a key moved the focus to " << Describe(after);
      }
    }
  }
  EXPECT_EQ(reached, (std::set<int>{组合框EX1, 选择框窗口置顶, 选择框贴边隐藏}));
  EXPECT_EQ(settings_store::Read("BFQ"), std::nullopt);
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("1"));
  EXPECT_EQ(program.SwitchState(选择框1), 0);
  EXPECT_EQ(program.ComboIndex(组合框1), 0);
  EXPECT_EQ(program.TopLevelWindows().size(), windowsBefore) << "a window or box opened";
}

TEST_F(Keyboard, TabCyclesThroughTheCorrectionWindowWhileItIsOpen) {
  ProgramFolder folder;
  RunningProgram program(folder);
  HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartUpFinished());
  // 按钮EX4 "发布基调" lies outside the visible area: it is clicked through its own message.
  PostMessageA(program.Control(mainwin::按钮EX4), BM_CLICK, 0, 0);
  HWND correction = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND window : program.TopLevelWindows()) {
      if (GetDlgItem(window, keywin::按钮1) && IsWindowVisible(window)) correction = window;
    }
    return correction != nullptr;
  }));

  // The window system hands it the focus a moment after it shows.
  ASSERT_TRUE(WaitUntil([&] {
    HWND focus = FocusIn(correction);
    return focus == correction || ControlHolding(correction, focus);
  }));

  std::set<int> reached;
  for (int press = 0; press < 12; ++press) {
    PressKey(program, correction, VK_TAB);
    HWND control = ControlHolding(correction, FocusIn(correction));
    ASSERT_NE(control, nullptr) << "the focus left the correction window";
    reached.insert(GetDlgCtrlID(control));
  }
  EXPECT_EQ(reached,
            (std::set<int>{keywin::歌曲名称编辑框, keywin::歌曲基调组合框, keywin::音阶组合框, keywin::按钮1}));
  PostMessageA(correction, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(correction); }));
}

}  // namespace
}  // namespace e2e
