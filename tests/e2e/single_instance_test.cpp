// A second copy of the program, as the user meets it: refused with a notice while one runs,
// unless its executable's name differs.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_layout.h"
#include "platform/tray_icon.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

constexpr char kNoticeTitle[] = "\xD3\xD1\xC7\xE9\xCC\xE1\xD0\xD1:";  // "友情提醒:"
constexpr char kNoticeText[] =
    "\xC4\xFA\xD2\xD1\xBF\xAA\xC6\xF4\xC8\xED\xBC\xFE\xA3\xAC"
    "\xC7\xEB\xCE\xF0\xD6\xD8\xB8\xB4\xB4\xF2\xBF\xAA\xA1\xA3";  // "您已开启软件，请勿重复打开。"

std::string PlacementFile(const ProgramFolder& folder) {
  return folder.Path() + "\\\xC5\xE4\xD6\xC3.ini";  // "配置.ini"
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The fixture's program is the first copy; each test starts the second itself.
class SingleInstance : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(shell_.Active());
  }
  RecordingShell shell_;
};

TEST_F(SingleInstance, ASecondStartShowsTheNoticeAndEndsWithZeroHavingDoneNothing) {
  ASSERT_TRUE(Start());
  // Whatever a second copy stored would show here.
  settings_store::Write("ZD", "0");
  const RECT firstPlace = WindowRect(Main());
  const size_t firstNotices = shell_.Notices().size();

  // From another folder: only the executable's file name counts.
  ProgramFolder secondFolder;
  RunningProgram second(secondFolder);
  std::optional<MessageBoxInfo> box = second.WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->title, kNoticeTitle);
  EXPECT_EQ(box->text, kNoticeText);
  EXPECT_FALSE(box->hasIcon);
  EXPECT_EQ(box->buttons.size(), 1u);
  PressMessageBoxButton(box->window, IDOK);
  EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(0));

  EXPECT_EQ(shell_.Notices().size(), firstNotices);
  EXPECT_TRUE(secondFolder.BrowserCalls().empty());
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("0"));
  EXPECT_EQ(GetFileAttributesA(PlacementFile(secondFolder).c_str()), INVALID_FILE_ATTRIBUTES);

  // The running copy is left as it was.
  EXPECT_TRUE(Program().Running());
  EXPECT_TRUE(IsWindowVisible(Main()));
  const RECT place = WindowRect(Main());
  EXPECT_TRUE(place.left == firstPlace.left && place.top == firstPlace.top && place.right == firstPlace.right &&
              place.bottom == firstPlace.bottom);
  EXPECT_TRUE(shell_.HasIcon(Main(), kTrayIconId));
}

TEST_F(SingleInstance, AnExecutableNameThatDiffersOnlyInCaseRunsBesideTheFirst) {
  ASSERT_TRUE(Start());
  settings_store::Write("ZD", "0");

  ProgramFolder secondFolder(/*withBrowserLibrary=*/true, "Vltn.exe");
  RunningProgram second(secondFolder);
  HWND secondMain = second.MainWindow();
  ASSERT_NE(secondMain, nullptr);
  ASSERT_TRUE(StartUpFinished());
  EXPECT_TRUE(WaitUntil([&] { return shell_.HasIcon(secondMain, kTrayIconId); }));
  EXPECT_EQ(secondFolder.BrowserCalls("BrowCreate").size(), 1u);
  EXPECT_TRUE(Program().Running());
  EXPECT_TRUE(second.Running());
}

TEST_F(SingleInstance, AStartAfterTheFirstCopyHasEndedRunsNormally) {
  ASSERT_TRUE(Start());
  settings_store::Write("ZD", "0");
  // The next start ends the first copy, then starts again from the same folder.
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());
}

}  // namespace
}  // namespace e2e
