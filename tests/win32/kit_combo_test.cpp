// The kit's icon combo on a real window: its drop-down list is wide enough to show every entry
// whole, icon included, while the box keeps the size its layout gives.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/kit.h"
#include "platform/layout.h"
#include "platform/scoped_win.h"
#include "platform/window.h"

namespace {

constexpr int kComboId = 1;
// The player selector's place and size in the main window.
constexpr ControlSpec kControls[] = {
    {.id = kComboId, .kind = ControlKind::KitComboBox, .x = 94, .y = 47, .width = 96, .height = 24},
};
constexpr WindowLayout kLayout{
    .width = 373, .height = 498, .frame = WindowFrame::SkinnedBorderless, .controls = kControls};

// In the font the control was given.
int TextWidth(HWND control, const std::string& text) {
  ScopedWindowDc dc(control);
  ScopedSelect font(dc.Dc(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc.Dc(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

TEST(KitCombo, TheOpenListShowsEveryEntryWholeWithItsIcon) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"the players",
       {"\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7", "\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7",
        "\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7"}},  // "酷狗播放器", "繁星播放器", "网易云播放器"
      {"the widest first", {"A much longer entry than the box", "Short"}},
      {"short entries only", {"A", "B"}},
      {"more entries than the list shows at once",
       {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "A tenth entry, longer than the box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutWindow window(kLayout);
    ASSERT_TRUE(window.Load());
    HWND combo = window.Control(kComboId);
    int position = 1;
    for (const std::string& entry : c.entries)
      AddKitComboEntry(combo, entry, LoadIconA(nullptr, IDI_APPLICATION), position++);

    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    ASSERT_TRUE(IsWindowVisible(info.hwndList));
    RECT list{}, box{};
    GetClientRect(info.hwndList, &list);
    GetWindowRect(combo, &box);
    EXPECT_EQ(box.right - box.left, 96);
    int widest = 0;
    for (const std::string& entry : c.entries) {
      SCOPED_TRACE(entry);
      const int needed = kit::kComboTextLeft + TextWidth(combo, entry) + kit::kComboTextRight;
      widest = std::max(widest, needed);
      EXPECT_GE(list.right - list.left, needed);
    }
    // Never narrower than the box, and no wider than the widest entry needs.
    EXPECT_GE(list.right - list.left, box.right - box.left - 2);
    EXPECT_LE(list.right - list.left, std::max<int>(widest, box.right - box.left) + GetSystemMetrics(SM_CXVSCROLL));
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
}

}  // namespace
