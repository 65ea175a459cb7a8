// The player selector 组合框EX1 and the hidden player lists: the stored choice at start-up, the
// user's picks with their confirmation boxes, and the hidden button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main_window_layout.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

constexpr char kKuGou[] = "\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7";            // "酷狗播放器"
constexpr char kFanxing[] = "\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7";          // "繁星播放器"
constexpr char kNetEase[] = "\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7";  // "网易云播放器"
constexpr char kKuGouSet[] = "\xC9\xE8\xD6\xC3\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6";
// "设置酷狗播放器成功"
constexpr char kFanxingSet[] = "\xC9\xE8\xD6\xC3\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6";
// "设置繁星播放器成功"
constexpr char kNetEaseSet[] =
    "\xC9\xE8\xD6\xC3\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6";  // "设置网易云播放器成功"
constexpr char kInfoCaption[] = "\xD0\xC5\xCF\xA2\xA3\xBA";                              // "信息："

// The settings key holding only BFQ as given, or nothing for none.
void StoreOnlyPlayerChoice(const std::optional<std::string>& text) {
  settings_store::Clear();
  if (text) settings_store::Write("BFQ", *text);
}

// The text of the selector's selected entry, empty when none is selected.
std::string SelectedPlayer(RunningProgram& program) {
  const int value = program.KitComboValue(组合框EX1);
  const std::vector<ComboEntry> entries = program.ComboEntries(组合框EX1);
  return value >= 1 && value <= static_cast<int>(entries.size()) ? entries[value - 1].text : std::string();
}

// The box of a pick: the runtime's caption, the text, OK only, no icon, no owner, and the main
// window locked while it shows. Closes it.
void ExpectConfirmationAndClose(RunningProgram& program, const std::string& text) {
  std::optional<MessageBoxInfo> box = program.WaitForMessageBox();
  ASSERT_TRUE(box.has_value()) << "no box for " << text;
  EXPECT_EQ(box->title, kInfoCaption);
  EXPECT_EQ(box->text, text);
  EXPECT_FALSE(box->hasIcon);
  EXPECT_EQ(box->buttons.size(), 1u);
  EXPECT_EQ(GetWindow(box->window, GW_OWNER), nullptr);
  EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
  PressMessageBoxButton(box->window, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.MainWindow()) != FALSE; }));
}

class PlayerSelector : public ProgramTest {};

TEST_F(PlayerSelector, HoldsThePlayersAndShowsTheIconOfEach) {
  ASSERT_TRUE(Start());
  const std::vector<ComboEntry> entries = Program().ComboEntries(组合框EX1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, kKuGou);
  EXPECT_EQ(entries[1].text, kFanxing);
  EXPECT_EQ(entries[2].text, kNetEase);

  // The selected entry's icon sits at the left of the selector's field: each player shows a
  // drawing in colour, and no two the same.
  HWND selector = Program().Control(组合框EX1);
  RECT field{};
  GetWindowRect(selector, &field);
  const RECT iconArea{field.left, field.top, field.left + 24, field.bottom};
  std::vector<std::vector<COLORREF>> shown;
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(entries[index].text);
    EXPECT_NE(entries[index].data, 0);
    EXPECT_NE(entries[index].data, -1);
    // Selected from outside only to look at it: no notification follows this message.
    SendMessageA(selector, CB_SETCURSEL, index, 0);
    Sleep(300);
    shown.push_back(ScreenPixels(iconArea));
    const auto coloured = std::count_if(shown.back().begin(), shown.back().end(), [](COLORREF pixel) {
      const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
      return std::max({r, g, b}) - std::min({r, g, b}) > 80;
    });
    EXPECT_GT(coloured, 60);
    for (int earlier = 0; earlier < index; ++earlier) EXPECT_NE(shown[index], shown[earlier]);
  }
}

TEST_F(PlayerSelector, StartsWithTheStoredChoiceWithoutABoxOrAWrite) {
  struct Case {
    std::optional<std::string> stored;
    int expectedValue;
    std::string expectedPlayer;
  };
  const Case cases[] = {
      {std::nullopt, 1, kKuGou},
      {"1", 1, kKuGou},
      {"2", 2, kFanxing},
      {"3", 3, kNetEase},
      {"2.7", 2, kFanxing},
      {" 3x", 3, kNetEase},
      {"0", 0, ""},
      {"4", 0, ""},
      {"-1", 0, ""},
      {"abc", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? '"' + *c.stored + '"' : std::string("absent"));
    UseNewFolder();
    StoreOnlyPlayerChoice(c.stored);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Program().KitComboValue(组合框EX1), c.expectedValue);
    EXPECT_EQ(SelectedPlayer(Program()), c.expectedPlayer);
    EXPECT_FALSE(Program().WaitForMessageBox(300ms).has_value());
    EXPECT_EQ(settings_store::Read("BFQ"), c.stored);
  }
}

TEST_F(PlayerSelector, AUserPickIsStoredThenConfirmedOnce) {
  struct Case {
    std::optional<std::string> stored;
    WORD key;
    int expectedValue;
    const char* expectedBox;
  };
  const Case cases[] = {
      {std::nullopt, VK_DOWN, 2, kFanxingSet},
      {"2", VK_DOWN, 3, kNetEaseSet},
      {"2", VK_UP, 1, kKuGouSet},
      // With nothing selected, the first entry is the one picked.
      {"0", VK_DOWN, 1, kKuGouSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedBox);
    UseNewFolder();
    StoreOnlyPlayerChoice(c.stored);
    ASSERT_TRUE(Start());

    Program().PressKey(组合框EX1, c.key);
    std::optional<MessageBoxInfo> box = Program().WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    // Stored before the box shows.
    EXPECT_EQ(settings_store::Read("BFQ"), std::optional<std::string>(std::to_string(c.expectedValue)));
    EXPECT_EQ(Program().KitComboValue(组合框EX1), c.expectedValue);
    ExpectConfirmationAndClose(Program(), c.expectedBox);
    EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());
  }
}

TEST_F(PlayerSelector, AKeyThatMovesNothingIsNoPick) {
  ASSERT_TRUE(Start());
  Program().PressKey(组合框EX1, VK_UP);  // already at the first entry
  EXPECT_FALSE(Program().WaitForMessageBox(700ms).has_value());
  EXPECT_EQ(Program().KitComboValue(组合框EX1), 1);
  EXPECT_EQ(settings_store::Read("BFQ"), std::nullopt);
}

TEST_F(PlayerSelector, TheHiddenButtonSelectsKuGouOnScreenOnly) {
  settings_store::Write("BFQ", "3");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Program().KitComboValue(组合框EX1), 3);

  PostMessageA(Program().Control(按钮2), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return Program().KitComboValue(组合框EX1) == 1; }));
  EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());
  EXPECT_EQ(settings_store::Read("BFQ"), std::optional<std::string>("3"));
}

TEST_F(PlayerSelector, TheHiddenListsStoreTheirPickForTheNextStart) {
  struct Case {
    const char* name;
    int list;
    WORD key;
    std::string expectedStored;
    const char* expectedBox;  // none for the later entries
  };
  const Case cases[] = {
      {"short list: 繁星", 组合框1, VK_DOWN, "2", kFanxingSet},
      {"list: 酷狗播放器", 组合框2, VK_UP, "1", kKuGouSet},
      {"list: 网易云播放器", 组合框2, VK_DOWN, "3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseNewFolder();
    settings_store::Clear();
    ASSERT_TRUE(Start());

    Program().PressKey(c.list, c.key);
    if (c.expectedBox) {
      ASSERT_TRUE(Program().WaitForMessageBox().has_value());
      EXPECT_EQ(settings_store::Read("BFQ"), std::optional<std::string>(c.expectedStored));
      ExpectConfirmationAndClose(Program(), c.expectedBox);
    } else {
      EXPECT_TRUE(WaitUntil([&] { return settings_store::Read("BFQ") == c.expectedStored; }));
    }
    EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());
    EXPECT_EQ(Program().KitComboValue(组合框EX1), 1);
  }
}

TEST_F(PlayerSelector, TheFourthHiddenEntryStoresAChoiceTheNextStartRefuses) {
  ASSERT_TRUE(Start());
  Program().PressKey(组合框2, VK_DOWN);  // "网易云播放器"
  ASSERT_TRUE(WaitUntil([] { return settings_store::Read("BFQ") == "3"; }));
  Program().PressKey(组合框2, VK_DOWN);  // "酷我播放器"
  EXPECT_TRUE(WaitUntil([] { return settings_store::Read("BFQ") == "4"; }));
  EXPECT_FALSE(Program().WaitForMessageBox(500ms).has_value());

  UseNewFolder();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Program().KitComboValue(组合框EX1), 0);
}

}  // namespace
}  // namespace e2e
