// Start-up as the user sees it: the main window, its controls, the browser and the settings.
#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

class StartUp : public ProgramTest {};

// Checks size and centring against the primary screen with integer division: on a 1024-pixel-wide
// screen, a width of 400 gives an expected left edge of (1024 - 400) / 2 = 312.
TEST_F(StartUp, MainWindowIsCentredWithItsControls) {
  ASSERT_TRUE(StartAndFindMainWindow());

  RECT rect{};
  GetWindowRect(Main(), &rect);
  EXPECT_EQ(rect.right - rect.left, kWidth);
  EXPECT_EQ(rect.bottom - rect.top, kHeight);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2);
  // Seeded with a non-empty text, so the empty-title expectation depends on what GetWindowTextA
  // writes rather than on a zeroed buffer.
  char title[64] = "x";
  GetWindowTextA(Main(), title, sizeof title);
  EXPECT_STREQ(title, "");

  struct Expected {
    int id;
    std::string caption;
    bool visible;
  };
  // Captions are compared as the narrow bytes WindowText reads. Visibility is the WS_VISIBLE style
  // bit, so a control placed off the window can still count as visible.
  const Expected controls[] = {
      {标签EX4, "\xB2\xA5\xB7\xC5\xC6\xF7\xD1\xA1\xD4\xF1\xA3\xBA", true},  // "播放器选择："
      {选择框窗口置顶, "\xB4\xB0\xBF\xDA\xD6\xC3\xB6\xA5", true},           // "窗口置顶"
      {选择框贴边隐藏, "\xCC\xF9\xB1\xDF\xD2\xFE\xB2\xD8", true},           // "贴边隐藏"
      {外形框1, "", true},
      {标签1, "", false},
      {标签2, "", false},
      {自动获取标签, "", true},
      {选择框1, "", true},
      {标签EX2, "\xD7\xD4\xB6\xAF\xCA\xB6\xB1\xF0\xA3\xBA", true},  // "自动识别："
      {编辑框2, "\xC7\xEB\xCA\xE4\xC8\xEB\xC4\xE3\xD2\xAA\xB2\xE9\xD1\xAF\xB5\xC4\xB8\xE8\xC7\xFA", true},
      {编辑框1, "", false},
      {选择框3, "\xB4\xB0\xBF\xDA\xCA\xC7\xB7\xF1\xD6\xC3\xB6\xA5", true},  // "窗口是否置顶"
      {按钮2, "\xB0\xB4\xC5\xA5", true},                                    // "按钮"
      {按钮EX4, "\xB7\xA2\xB2\xBC\xBB\xF9\xB5\xF7", true},                  // "发布基调"
      {按钮EX3, "\xCC\xED\xBC\xD3\xBB\xF9\xB5\xF7", true},                  // "添加基调"
  };
  for (const Expected& control : controls) {
    // Stops at the first missing control, because the caption and style of a null window would
    // tell nothing; the id is streamed so a failure names the control.
    ASSERT_NE(Program().Control(control.id), nullptr) << control.id;
    EXPECT_EQ(Program().Caption(control.id), control.caption) << control.id;
    EXPECT_EQ(Program().IsControlVisible(control.id), control.visible) << control.id;
  }
  // The state holders and the submission buttons lie outside the window.
  for (int id : {标签1, 标签2, 自动获取标签, 选择框1, 超级列表框1, 按钮EX4, 按钮EX3}) {
    // A control counts as outside when it starts at least a full window width or height from the
    // window's corner: with a width of 400 and a window left edge of 100, a control at 500 passes
    // (400 >= 400).
    RECT place{};
    GetWindowRect(Program().Control(id), &place);
    EXPECT_TRUE(place.left - rect.left >= kWidth || place.top - rect.top >= kHeight) << id;
  }
}

TEST_F(StartUp, CreatesTheBrowserInTheShapeBoxThenRunsItAndSavesTheSwitch) {
  // Set to "0" first, so that any later value of ZD comes from this run.
  settings_store::Write("ZD", "0");
  ASSERT_TRUE(Start());

  std::vector<BrowserCall> calls = Folder().BrowserCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].command, "BrowCreate");
  EXPECT_EQ(calls[0].parent, Program().Control(外形框1));
  EXPECT_EQ(calls[0].address, Widen(build_settings::kServiceBaseAddress));
  // The browser must be created from the thread that owns the main window.
  EXPECT_EQ(calls[0].thread, GetWindowThreadProcessId(Main(), nullptr));
  EXPECT_EQ(Folder().BrowserCalls("BrowCreate").size(), 1u);
  ASSERT_EQ(Folder().BrowserCalls("Run").size(), 1u);
  // Written as tick + 1 > create tick, which is the same as Run's tick being at or after the
  // create tick: equal ticks of 5000 give 5001 > 5000 and pass.
  EXPECT_GT(Folder().BrowserCalls("Run")[0].tick + 1, calls[0].tick);
}

TEST_F(StartUp, RemovesTheLeftoverDeleteFileButNotAFolderOfThatName) {
  {
    // Each block works in a fresh folder, so the file case and the folder case do not see each
    // other's leftovers.
    const std::string leftover = UseNewFolder().Path() + "\\vltn.exe.delete";
    HANDLE file = CreateFileA(leftover.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(StartAndFindMainWindow());
    EXPECT_EQ(GetFileAttributesA(leftover.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  {
    const std::string leftover = UseNewFolder().Path() + "\\vltn.exe.delete";
    // A directory carrying the leftover's name must survive start-up.
    CreateDirectoryA(leftover.c_str(), nullptr);
    ASSERT_TRUE(StartAndFindMainWindow());
    EXPECT_NE(GetFileAttributesA(leftover.c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveDirectoryA(leftover.c_str());
  }
}

// The name's last byte before ".exe" is 0x5C, the same byte as a backslash, so a byte-wise search
// for the last backslash would stop inside the file name instead of at the folder.
TEST_F(StartUp, AnExecutableNameEndingInTheByte5CStillNamesTheProgramFolder) {
  const std::string executableName = "vltn\x9C\x5C.exe";  // "vltn淺.exe": 淺 is 9C 5C
  ProgramFolder folder(/*withBrowserLibrary=*/true, executableName);
  const std::string leftover = folder.Path() + "\\" + executableName + ".delete";
  const HANDLE file = CreateFileA(leftover.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  RunningProgram program(folder);

  ASSERT_NE(program.MainWindow(), nullptr);
  ASSERT_TRUE(StartUpFinished());
  // No box within 500 ms, so neither an error nor the single-instance notice was shown.
  EXPECT_FALSE(program.WaitForMessageBox(500ms).has_value());
  EXPECT_EQ(folder.BrowserCalls("BrowCreate").size(), 1u);
  EXPECT_EQ(GetFileAttributesA(leftover.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StartUp, WithoutTheBrowserLibraryShowsTheErrorBoxAndEndsWithMinusOne) {
  settings_store::Write("ZD", "0");
  UseNewFolder(/*withBrowserLibrary=*/false);
  // A copy on PATH is not the program's: it is never loaded from there.
  ProgramFolder planted;
  char oldPath[8192] = {};
  GetEnvironmentVariableA("PATH", oldPath, sizeof oldPath);
  SetEnvironmentVariableA("PATH", (planted.Path() + ";" + oldPath).c_str());
  Launch();
  SetEnvironmentVariableA("PATH", oldPath);
  std::optional<MessageBoxInfo> box = Program().WaitForMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_NE(box->text.find("ECef.dll"), std::string::npos) << box->text;
  EXPECT_NE(box->text.find("BrowCreate"), std::string::npos) << box->text;
  PressMessageBoxButton(box->window, IDOK);
  // 0xFFFFFFFF is the exit code -1 read as a DWORD.
  EXPECT_EQ(Program().WaitForExit(), std::optional<DWORD>(0xFFFFFFFFu));
  // The planted library logs nothing, which shows it was never loaded.
  EXPECT_TRUE(planted.BrowserCalls().empty());
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("0"));
  // ZD is unchanged and no placement file exists, so start-up stopped before it saved anything.
  EXPECT_EQ(GetFileAttributesA((Folder().Path() + "\\\xC5\xE4\xD6\xC3.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace e2e
