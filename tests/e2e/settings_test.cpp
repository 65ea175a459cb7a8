// The settings key and 配置.ini as the user meets them: the first start, the saved window
// placement across a close and a new start, and the end of the program when the window closes.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "app/main_window_layout.h"
#include "platform/tray_icon.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

// Drives the real program through ProgramTest and RunningProgram, checking the settings_store
// values and the placement record that a close writes into the folder's ini file.
// ReadSavedPlacement reads the record back through the struct profile API, which rejects a wrong
// size or checksum. Describe turns placements and rectangles into strings, so a failed EXPECT_EQ
// prints every field. The tests cover the first start's defaults, how ZD is parsed, a close that
// saves, removes the tray icon and exits with 0, records that are refused or would lose the
// window, and sound records that come back byte for byte.
constexpr char kPlacementSection[] = "\xB3\xA3\xB9\xE6";              // "常规"
constexpr char kPlacementKey[] = "\xB4\xB0\xBF\xDA\xD0\xC5\xCF\xA2";  // "窗口信息"

std::string PlacementFile(const ProgramFolder& folder) {
  return folder.Path() + "\\\xC5\xE4\xD6\xC3.ini";  // "配置.ini"
}

// Reads in binary so line endings are compared as written. Returns nullopt when the file cannot be
// opened, which keeps a missing file apart from an empty one.
std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GetPrivateProfileStructA fails when the file, section or key is absent, when the stored hex is
// not exactly sizeof record bytes, or when its trailing checksum byte does not match. All of these
// give nullopt.
std::optional<WINDOWPLACEMENT> ReadSavedPlacement(const ProgramFolder& folder) {
  WINDOWPLACEMENT record{};
  if (!GetPrivateProfileStructA(kPlacementSection, kPlacementKey, &record, sizeof record,
                                PlacementFile(folder).c_str())) {
    return std::nullopt;
  }
  return record;
}

std::string Describe(const WINDOWPLACEMENT& p) {
  return "length " + std::to_string(p.length) + ", flags " + std::to_string(p.flags) + ", show " +
         std::to_string(p.showCmd) + ", min (" + std::to_string(p.ptMinPosition.x) + "," +
         std::to_string(p.ptMinPosition.y) + "), max (" + std::to_string(p.ptMaxPosition.x) + "," +
         std::to_string(p.ptMaxPosition.y) + "), normal (" + std::to_string(p.rcNormalPosition.left) + "," +
         std::to_string(p.rcNormalPosition.top) + "," + std::to_string(p.rcNormalPosition.right) + "," +
         std::to_string(p.rcNormalPosition.bottom) + ")";
}

WINDOWPLACEMENT PlacementOf(HWND window) {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement needs length set before the call.
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  return placement;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Integer division rounds down, so a screen 1 pixel wider than the layout still gives left 0.
RECT CentredRect() {
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  return RECT{left, top, left + kWidth, top + kHeight};
}

// Keeps size and z-order and does not activate. The result tells whether the window reports the
// new corner within WaitUntil's time, so a program that adjusts the move fails the caller's
// ASSERT.
bool MoveWindowTo(HWND window, int left, int top) {
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return WaitUntil([&] { return WindowRect(window).left == left && WindowRect(window).top == top; });
}

class Settings : public ProgramTest {};

TEST_F(Settings, AStartWithNoKeyUsesTheDefaultsAndLeavesOnlyTheSwitchStored) {
  ASSERT_TRUE(Start());

  EXPECT_EQ(Program().KitComboValue(组合框EX1), 1);
  EXPECT_EQ(Program().SwitchState(选择框1), 0);
  EXPECT_EQ(Program().SwitchState(选择框窗口置顶), 0);
  EXPECT_EQ(Program().SwitchState(选择框贴边隐藏), 0);
  EXPECT_EQ(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());

  // Docking off: a window at the top edge stays there while the cursor is away from it.
  ASSERT_TRUE(MoveWindowTo(Main(), 0, 0));
  // The cursor is parked at the bottom-right, away from the top edge, and the sleep gives the
  // program time to hide the window if docking were on.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 10, GetSystemMetrics(SM_CYSCREEN) - 10);
  Sleep(700);
  EXPECT_EQ(WindowRect(Main()).top, 0);
  EXPECT_EQ(WindowRect(Main()).left, 0);

  // Exactly one value exists after a first start: ZD, written as "1".
  EXPECT_EQ(settings_store::ValueNames(), std::vector<std::string>{"ZD"});
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("1"));
}

TEST_F(Settings, TheAutoRecognitionSwitchStartsOnOnlyForTheExactText1) {
  struct Case {
    std::optional<std::string> stored;
    int expectedState;
  };
  // Only the exact text "1" turns the switch on. A leading zero, a space on either side, "true"
  // and the empty text all leave it off.
  const Case cases[] = {
      {std::nullopt, 0}, {"0", 0}, {"01", 0}, {"1 ", 0}, {" 1", 0}, {"true", 0}, {"", 0}, {"1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? '"' + *c.stored + '"' : std::string("absent"));
    UseNewFolder();
    settings_store::Clear();
    if (c.stored) settings_store::Write("ZD", *c.stored);
    ASSERT_TRUE(StartAndFindMainWindow());
    // The state is read as soon as the window exists, and the case then waits for start-up to
    // finish before the next folder is used.
    EXPECT_EQ(Program().SwitchState(选择框1), c.expectedState);
    ASSERT_TRUE(StartUpFinished());
  }
}

class WindowPlacement : public ProgramTest {};

TEST_F(WindowPlacement, ClosingSavesItRemovesTheTrayIconAndEndsWithExitCode0AndTheNextStartRestoresIt) {
  RecordingShell shell;
  ASSERT_TRUE(shell.Active());
  ASSERT_TRUE(Start());
  // No ini file exists before the first close.
  EXPECT_EQ(GetFileAttributesA(PlacementFile(Folder()).c_str()), INVALID_FILE_ATTRIBUTES);

  const HWND closed = Main();
  ASSERT_TRUE(MoveWindowTo(closed, 100, 150));
  // Captured before the close, so the saved record can be compared with what the window held at
  // that moment.
  const WINDOWPLACEMENT atClosing = PlacementOf(closed);
  ASSERT_TRUE(shell.HasIcon(closed, kTrayIconId));
  Program().ClickCloseButton();
  EXPECT_EQ(Program().WaitForExit(), std::optional<DWORD>(0));
  const std::vector<TrayNotice> notices = shell.Notices(Program().ProcessId());
  ASSERT_FALSE(notices.empty());
  // The last tray notice from this process is the delete, so the icon is removed before the exit.
  EXPECT_EQ(notices.back().message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(shell.HasIcon(closed, kTrayIconId));

  std::optional<WINDOWPLACEMENT> saved = ReadSavedPlacement(Folder());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(Describe(*saved), Describe(atClosing));
  EXPECT_EQ(saved->rcNormalPosition.left, 100);
  EXPECT_EQ(saved->rcNormalPosition.top, 150);
  // The file holds that one record and nothing else.
  char sections[256] = {};
  // The section list ends with a double null, and the returned length excludes the last one, so a
  // single section reads as its name followed by one '\0'.
  const DWORD sectionsLength =
      GetPrivateProfileSectionNamesA(sections, sizeof sections, PlacementFile(Folder()).c_str());
  EXPECT_EQ(std::string(sections, sectionsLength), std::string(kPlacementSection) + '\0');
  char keys[256] = {};
  // With a null key, the API lists the section's key names in the same null-separated form.
  const DWORD keysLength =
      GetPrivateProfileStringA(kPlacementSection, nullptr, "", keys, sizeof keys, PlacementFile(Folder()).c_str());
  EXPECT_EQ(std::string(keys, keysLength), std::string(kPlacementKey) + '\0');

  // The next start, from the same folder.
  ASSERT_TRUE(StartAndFindMainWindow());
  const WINDOWPLACEMENT restored = PlacementOf(Main());
  EXPECT_EQ(Describe(restored.rcNormalPosition), Describe(atClosing.rcNormalPosition));
  EXPECT_EQ(restored.showCmd, atClosing.showCmd);
  EXPECT_EQ(Describe(WindowRect(Main())), Describe(RECT{100, 150, 100 + kWidth, 150 + kHeight}));
}

TEST_F(WindowPlacement, ARecordThatDoesNotReadBackLeavesTheWindowCentred) {
  // Each file would put the window at 100, 150 if it were applied.
  WINDOWPLACEMENT moved{};
  moved.length = sizeof moved;
  moved.showCmd = SW_SHOWNORMAL;
  moved.rcNormalPosition = RECT{100, 150, 100 + kWidth, 150 + kHeight};

  struct Case {
    const char* name;
    void (*write)(const std::string& file, const WINDOWPLACEMENT& record);
  };
  const Case cases[] = {
      {"checksum changed",
       [](const std::string& file, const WINDOWPLACEMENT& record) {
         WritePrivateProfileStructA(kPlacementSection, kPlacementKey, const_cast<WINDOWPLACEMENT*>(&record),
                                    sizeof record, file.c_str());
         char text[256] = {};
         GetPrivateProfileStringA(kPlacementSection, kPlacementKey, "", text, sizeof text, file.c_str());
         std::string changed = text;
         // The last hex digit belongs to the checksum byte, so switching it between '0' and '1'
         // leaves the placement bytes as written and makes the read fail.
         changed.back() = changed.back() == '0' ? '1' : '0';
         WritePrivateProfileStringA(kPlacementSection, kPlacementKey, changed.c_str(), file.c_str());
       }},
      {"a 40-byte record",
       [](const std::string& file, const WINDOWPLACEMENT& record) {
         // A WINDOWPLACEMENT is 44 bytes, so both this 40-byte record and the 48-byte one below
         // fail the size check.
         WritePrivateProfileStructA(kPlacementSection, kPlacementKey, const_cast<WINDOWPLACEMENT*>(&record), 40,
                                    file.c_str());
       }},
      {"a 48-byte record",
       [](const std::string& file, const WINDOWPLACEMENT& record) {
         char bigger[48] = {};
         // The whole record is copied and 4 zero bytes follow it.
         memcpy(bigger, &record, sizeof record);
         WritePrivateProfileStructA(kPlacementSection, kPlacementKey, bigger, sizeof bigger, file.c_str());
       }},
      {"not hex digits",
       [](const std::string& file, const WINDOWPLACEMENT&) {
         WritePrivateProfileStringA(kPlacementSection, kPlacementKey, "left=100 top=150", file.c_str());
       }},
      {"the record under another section",
       [](const std::string& file, const WINDOWPLACEMENT& record) {
         WritePrivateProfileStructA("\xC6\xE4\xCB\xFB" /* "其他" */, kPlacementKey,
                                    const_cast<WINDOWPLACEMENT*>(&record), sizeof record, file.c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(PlacementFile(UseNewFolder()), moved);
    // The file must exist, so each case tests a record that is refused rather than a missing file.
    ASSERT_NE(GetFileAttributesA(PlacementFile(Folder()).c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(StartAndFindMainWindow());
    EXPECT_EQ(Describe(WindowRect(Main())), Describe(CentredRect()));
  }
}

TEST_F(WindowPlacement, ARecordThatWouldLoseTheWindowLeavesItCentredAndTheCloseSavesTheCentredPlace) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  constexpr LONG kMin = std::numeric_limits<LONG>::min();
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  struct Case {
    const char* name;
    RECT normal;
  };
  // The window shows only its layout's outline at the record's top-left corner.
  const Case cases[] = {
      {"negative size", RECT{500, 500, 100, 100}},
      {"zero size", RECT{100, 150, 100, 150}},
      {"smaller than the layout", RECT{100, 150, 100 + kWidth - 1, 150 + kHeight}},
      {"wholly right of the screen", RECT{screenWidth, 150, screenWidth + kWidth, 150 + kHeight}},
      {"wholly below the screen", RECT{100, screenHeight + 10, 100 + kWidth, screenHeight + 10 + kHeight}},
      {"wider than the screen, the visible part far left", RECT{-3000, 100, 300, 598}},
      {"wider, the visible part left of the screen", RECT{-1000, 100, 1000, 700}},
      {"taller than the screen, the visible part far above", RECT{100, -3000, 473, 300}},
      {"one pixel showing at the screen's corner",
       RECT{screenWidth - 1, screenHeight - 1, screenWidth - 1 + kWidth, screenHeight - 1 + kHeight}},
      {"the widest record", RECT{kMin, kMin, kMax, kMax}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder and runs two starts in it: the first with the written record,
    // the second with the centred place that the first close saved.
    settings_store::Clear();
    ProgramFolder folder;
    WINDOWPLACEMENT stored{};
    stored.length = sizeof stored;
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = c.normal;
    ASSERT_TRUE(WritePrivateProfileStructA(kPlacementSection, kPlacementKey, &stored, sizeof stored,
                                           PlacementFile(folder).c_str()));
    for (const char* start : {"the start with the record", "the next start"}) {
      SCOPED_TRACE(start);
      RunningProgram program(folder);
      HWND main = program.MainWindow();
      ASSERT_NE(main, nullptr);
      ASSERT_TRUE(StartUpFinished());
      EXPECT_EQ(Describe(WindowRect(main)), Describe(CentredRect()));
      // Every close saves the centred place, so a refused record is replaced rather than kept.
      program.ClickCloseButton();
      ASSERT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
      const std::optional<WINDOWPLACEMENT> saved = ReadSavedPlacement(folder);
      ASSERT_TRUE(saved.has_value());
      EXPECT_EQ(Describe(saved->rcNormalPosition), Describe(CentredRect()));
    }
  }
}

TEST_F(WindowPlacement, ASoundRecordPartlyOffTheScreenOrDockedIsAppliedAndSavedAgainByteForByte) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    const char* name;
    POINT topLeft;
  };
  // Docking leaves a 2-pixel strip of the window showing.
  const Case cases[] = {
      {"partly off the left edge", POINT{-200, 150}},
      {"docked at the left edge", POINT{2 - kWidth, 150}},
      {"docked at the right edge", POINT{screenWidth - 2, 150}},
      {"docked at the top edge", POINT{150, 2 - kHeight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_store::Clear();
    ProgramFolder folder;
    {
      RunningProgram program(folder);
      HWND main = program.MainWindow();
      ASSERT_NE(main, nullptr);
      ASSERT_TRUE(StartUpFinished());
      ASSERT_TRUE(MoveWindowTo(main, c.topLeft.x, c.topLeft.y));
      program.ClickCloseButton();
      ASSERT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    }
    // The bytes from the first close become the reference for the second close.
    const std::optional<std::string> firstClose = FileBytes(PlacementFile(folder));
    ASSERT_TRUE(firstClose.has_value());

    RunningProgram again(folder);
    HWND main = again.MainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(StartUpFinished());
    EXPECT_EQ(Describe(WindowRect(main)),
              Describe(RECT{c.topLeft.x, c.topLeft.y, c.topLeft.x + kWidth, c.topLeft.y + kHeight}));
    again.ClickCloseButton();
    ASSERT_EQ(again.WaitForExit(), std::optional<DWORD>(0));
    // Applying the record and closing again writes the same bytes, so docked and partly hidden
    // places are saved as they are, not pulled back onto the screen.
    EXPECT_EQ(FileBytes(PlacementFile(folder)), firstClose);
  }
}

}  // namespace
}  // namespace e2e
