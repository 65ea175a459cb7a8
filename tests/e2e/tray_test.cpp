// The tray icon as the user meets it: there from the start, a left click brings the minimised
// window back, the right click's menu ends the program with "退出".
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/tray_icon.h"
#include "platform/window_messages.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

constexpr int kMenuItemHeight = 33;
constexpr int kMenuMargin = 3;

std::string PlacementFile(const ProgramFolder& folder) {
  return folder.Path() + "\\\xC5\xE4\xD6\xC3.ini";  // "配置.ini"
}

std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What the shell hands the window when the user acts on its icon.
void NotifyTrayIcon(HWND window, UINT mouseMessage) {
  PostMessageA(window, kTrayNotifyMessage, kTrayIconId, mouseMessage);
}

bool Hidden(HWND window) {
  return WaitUntil([&] { return !IsWindowVisible(window); });
}

bool ShownAndNormal(HWND window) {
  return WaitUntil([&] { return IsWindowVisible(window) && !IsIconic(window); });
}

// The program's pop-up menu window, once it shows.
HWND WaitForPopupMenu(const RunningProgram& program) {
  HWND menu = nullptr;
  WaitUntil([&] {
    for (HWND window : program.TopLevelWindows()) {
      char className[16] = {};
      GetClassNameA(window, className, sizeof className);
      if (std::string(className) == "#32768" && IsWindowVisible(window)) {
        menu = window;
        return true;
      }
    }
    return false;
  });
  return menu;
}

void PressKey(HWND window, WORD virtualKey) {
  const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(window, WM_KEYDOWN, virtualKey, scanCode | 1);
  PostMessageA(window, WM_KEYUP, virtualKey, scanCode | 1 | 0xC0000000);
}

// A click on the minimise button that the skin draws in the main window's header.
void ClickMinimiseButton(HWND main) {
  RECT client{};
  GetClientRect(main, &client);
  // The skin puts the minimise button, 30 x 24, left of the close button, 8 pixels from the top.
  const LPARAM point = MAKELPARAM(client.right - 8 - 30 - 15, 8 + 12);
  PostMessageA(main, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(main, WM_LBUTTONUP, 0, point);
}

class Tray : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(shell_.Active());
  }
  RecordingShell shell_;
};

TEST_F(Tray, TheStartUpAddsTheIconWithItsTipAndCallback) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(shell_.HasIcon(Main(), kTrayIconId));

  const std::vector<TrayNotice> notices = shell_.Notices(Program().ProcessId());
  ASSERT_EQ(notices.size(), 1u);
  const TrayNotice& added = notices[0];
  EXPECT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(added.flags & (NIF_MESSAGE | NIF_ICON | NIF_TIP), static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(added.callbackMessage, kTrayNotifyMessage);
  EXPECT_EQ(added.tip, L"Veltrin");
  // The icon file's image for the notification area's size, not a scaled large one.
  EXPECT_EQ(added.iconWidth, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(added.iconHeight, GetSystemMetrics(SM_CYSMICON));
}

TEST_F(Tray, TheIconIsAddedAgainWhenTheTaskbarIsCreatedAnew) {
  ASSERT_TRUE(StartAndFindMainWindow());
  ASSERT_TRUE(WaitUntil([&] { return shell_.HasIcon(Main(), kTrayIconId); }));

  PostMessageA(Main(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return shell_.Notices(Program().ProcessId()).size() == 2; }));
  const TrayNotice again = shell_.Notices(Program().ProcessId())[1];
  EXPECT_EQ(again.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(again.tip, L"Veltrin");
  EXPECT_EQ(again.iconWidth, GetSystemMetrics(SM_CXSMICON));
}

TEST_F(Tray, MinimisingHidesTheWindowAndALeftClickOnTheIconBringsItBack) {
  ASSERT_TRUE(Start());
  const RECT normal = WindowRect(Main());

  ShowWindow(Main(), SW_MINIMIZE);
  ASSERT_TRUE(Hidden(Main()));
  EXPECT_TRUE(IsIconic(Main()));
  NotifyTrayIcon(Main(), WM_LBUTTONUP);
  ASSERT_TRUE(ShownAndNormal(Main()));
  EXPECT_TRUE(SameRect(WindowRect(Main()), normal));

  // The skin's own minimise button, then a double click as the shell reports it.
  ClickMinimiseButton(Main());
  ASSERT_TRUE(Hidden(Main()));
  NotifyTrayIcon(Main(), WM_LBUTTONUP);
  NotifyTrayIcon(Main(), WM_LBUTTONDBLCLK);
  NotifyTrayIcon(Main(), WM_LBUTTONUP);
  ASSERT_TRUE(ShownAndNormal(Main()));
  EXPECT_TRUE(SameRect(WindowRect(Main()), normal));
  EXPECT_TRUE(Program().Running());
  EXPECT_TRUE(shell_.HasIcon(Main(), kTrayIconId));
}

TEST_F(Tray, DismissingTheMenuChangesNothing) {
  ASSERT_TRUE(Start());

  NotifyTrayIcon(Main(), WM_RBUTTONUP);
  HWND menu = WaitForPopupMenu(Program());
  ASSERT_NE(menu, nullptr);
  PressKey(menu, VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); }));
  EXPECT_FALSE(Program().WaitForExit(500ms).has_value());
  EXPECT_TRUE(shell_.HasIcon(Main(), kTrayIconId));
  EXPECT_TRUE(IsWindowVisible(Main()));
}

// The browser library is missing: the start-up fails at the browser, after it added the icon.
TEST_F(Tray, AFatalErrorRemovesTheIconBeforeItsErrorBox) {
  ProgramFolder folder(/*withBrowserLibrary=*/false);
  RunningProgram program(folder);
  std::optional<MessageBoxInfo> box = program.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());

  const std::vector<TrayNotice> notices = shell_.Notices(program.ProcessId());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front().message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(notices.back().message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(shell_.HasIcon(notices.front().window, kTrayIconId));

  PressMessageBoxButton(box->window, IDOK);
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0xFFFFFFFFu));
  EXPECT_FALSE(shell_.HasIcon(notices.front().window, kTrayIconId));
}

// "退出" from the menu: the icon goes first, then the program with exit code 0; the placement
// file stays as it was, or missing.
TEST_F(Tray, ExitFromTheMenuRemovesTheIconAndEndsWithZeroLeavingThePlacementFile) {
  for (const bool withPlacementFile : {true, false}) {
    SCOPED_TRACE(withPlacementFile ? "with a placement file" : "without a placement file");
    UseNewFolder();
    const std::string savedBytes = "[\xB3\xA3\xB9\xE6]\r\nkept=as it was\r\n";  // "[常规]"
    if (withPlacementFile) {
      std::ofstream(PlacementFile(Folder()), std::ios::binary) << savedBytes;
    }
    ASSERT_TRUE(Start());
    if (!withPlacementFile) {
      // The menu of a hidden window opens without showing it.
      ShowWindow(Main(), SW_MINIMIZE);
      ASSERT_TRUE(Hidden(Main()));
    }

    NotifyTrayIcon(Main(), WM_RBUTTONUP);
    HWND menu = WaitForPopupMenu(Program());
    ASSERT_NE(menu, nullptr);
    // One item of 33 pixels, and the menu's own margins above and below it (3 pixels each in
    // Wine's menus).
    RECT menuClient{};
    GetClientRect(menu, &menuClient);
    EXPECT_GE(menuClient.bottom - menuClient.top, kMenuItemHeight);
    EXPECT_LE(menuClient.bottom - menuClient.top, kMenuItemHeight + 2 * kMenuMargin);
    EXPECT_EQ(IsWindowVisible(Main()) != FALSE, withPlacementFile);

    PressKey(menu, VK_DOWN);
    PressKey(menu, VK_RETURN);
    EXPECT_EQ(Program().WaitForExit(), std::optional<DWORD>(0));

    const std::vector<TrayNotice> notices = shell_.Notices(Program().ProcessId());
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_FALSE(shell_.HasIcon(Main(), kTrayIconId));
    EXPECT_EQ(FileBytes(PlacementFile(Folder())),
              withPlacementFile ? std::optional<std::string>(savedBytes) : std::nullopt);
  }
}

}  // namespace
}  // namespace e2e
