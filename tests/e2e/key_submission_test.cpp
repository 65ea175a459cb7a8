// The key submission as the user meets it: the correction window that 按钮EX4 opens, its inputs,
// the Yes/No confirmation, the record that reaches the stand-in key service byte for byte and the
// service's reply; and the same from 按钮EX3 with the first row of the result list.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "submission/key_submission_window.h"
#include "support/driver.h"
#include "support/program_test.h"

namespace e2e {
namespace {

constexpr char kInfoCaption[] = "\xD0\xC5\xCF\xA2\xA3\xBA";  // "信息："
// The stand-in service's answer to a record it has kept.
constexpr char kStoredReply[] =
    "\xCC\xE1\xBD\xBB\xB3\xC9\xB9\xA6\xA3\xAC\xB8\xD0\xD0\xBB\xC4\xFA\xB5\xC4\xB7\xB4\xC0\xA1\xA3\xA1";  // "提交成功，感谢您的反馈！"

const std::vector<std::string> kKeyItems = {
    "C",
    "D\xC6\xBD\xD0\xD0",  // "D平行"
    "D",
    "E\xC6\xBD\xD0\xD0",  // "E平行"
    "E",
    "F",
    "F\xB7\xE6\xC0\xFB",  // "F锋利"
    "G",
    "A\xC6\xBD\xD0\xD0",  // "A平行"
    "A",
    "B\xC6\xBD\xD0\xD0",  // "B平行"
    "B",
};
const std::vector<std::string> kScaleItems = {
    "Major(\xB4\xF3\xB5\xF7)",              // "Major(大调)"
    "Major(\xD0\xA1\xB5\xF7)",              // "Major(小调)"
    "Chromatic(\xB2\xCA\xC9\xAB\xB5\xF7)",  // "Chromatic(彩色调)"
};

// "《" + song + "》- 基调:(" + key + ") - 音阶:" + scale + "</div>", spelt out here on purpose.
std::string Record(const std::string& song, const std::string& key, const std::string& scale) {
  return "\xA1\xB6" + song + "\xA1\xB7- \xBB\xF9\xB5\xF7:(" + key + ") - \xD2\xF4\xBD\xD7:" + scale + "</div>";
}

// Every record the service has kept, in order. The store holds one netstring a line:
// "<byte count>:<bytes>,\n".
std::vector<std::string> StoredRecords() {
  std::ifstream file(EnvironmentPath("VELTRIN_KEY_RECORDS"), std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  size_t at = 0;
  while (at < content.size()) {
    const size_t colon = content.find(':', at);
    size_t count = 0;
    if (colon == std::string::npos ||
        std::from_chars(content.data() + at, content.data() + colon, count).ec != std::errc() ||
        colon + 1 + count > content.size()) {
      break;
    }
    records.push_back(content.substr(colon + 1, count));
    at = colon + 1 + count + 2;
  }
  return records;
}

std::string Text(HWND window) {
  char text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
  return text;
}

// Typed into an edit box: the whole text at once.
void Type(HWND edit, const std::string& text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000, &result);
}

std::vector<std::string> Items(HWND combo) {
  std::vector<std::string> items;
  DWORD_PTR count = 0;
  SendMessageTimeoutA(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
  for (WPARAM index = 0; index < count; ++index) {
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    char gbk[512] = {};
    WideCharToMultiByte(936, 0, text, -1, gbk, sizeof gbk, nullptr, nullptr);
    items.emplace_back(gbk);
  }
  return items;
}

int Selection(HWND combo) {
  DWORD_PTR selection = static_cast<DWORD_PTR>(CB_ERR);
  SendMessageTimeoutA(combo, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selection);
  return static_cast<int>(static_cast<LRESULT>(selection));
}

// Picks item `index` of a drop-down list as the keyboard does: the arrow key from the item
// above it, or from none. -1 leaves no item chosen.
void Choose(HWND combo, int index) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(combo, CB_SETCURSEL, static_cast<WPARAM>(index > 0 ? index - 1 : -1), 0, SMTO_ABORTIFHUNG, 2000,
                      &result);
  if (index < 0) return;
  const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(VK_DOWN, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(combo, WM_KEYDOWN, VK_DOWN, scanCode | 1);
  PostMessageA(combo, WM_KEYUP, VK_DOWN, scanCode | 1 | 0xC0000000);
  WaitUntil([&] { return Selection(combo) == index; }, 5s);
}

// What the user has entered in the correction window.
struct Inputs {
  std::string song;
  int key = -1;  // -1: no item chosen
  int scale = -1;
  bool operator==(const Inputs&) const = default;
};

void PrintTo(const Inputs& inputs, std::ostream* out) {
  *out << "{\"" << inputs.song << "\", key " << inputs.key << ", scale " << inputs.scale << "}";
}

void Enter(HWND window, const Inputs& inputs) {
  Type(GetDlgItem(window, keywin::歌曲名称编辑框), inputs.song);
  Choose(GetDlgItem(window, keywin::歌曲基调组合框), inputs.key);
  Choose(GetDlgItem(window, keywin::音阶组合框), inputs.scale);
}

Inputs Entered(HWND window) {
  return {Text(GetDlgItem(window, keywin::歌曲名称编辑框)), Selection(GetDlgItem(window, keywin::歌曲基调组合框)),
          Selection(GetDlgItem(window, keywin::音阶组合框))};
}

// A click as the mouse gives it, at a point of the screen.
void ClickScreenAt(POINT point) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = (point.x * 65535 + width / 2) / (width - 1);
    input.mi.dy = (point.y * 65535 + height / 2) / (height - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, inputs, sizeof(INPUT));
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Puts a row into the program's result list, its texts living in the program's memory as a list
// view's messages carry pointers.
void InsertListRow(DWORD processId, HWND list, int row, const std::vector<std::string>& cells) {
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  ASSERT_NE(process, nullptr);
  constexpr size_t kTextSpace = 512;
  auto* remoteItem = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSpace, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(remoteItem, nullptr);
  char* remoteText = remoteItem + sizeof(LVITEMA);
  for (size_t column = 0; column < cells.size(); ++column) {
    ASSERT_LT(cells[column].size(), kTextSpace);
    WriteProcessMemory(process, remoteText, cells[column].c_str(), cells[column].size() + 1, nullptr);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = static_cast<int>(column);
    item.pszText = remoteText;
    WriteProcessMemory(process, remoteItem, &item, sizeof item, nullptr);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, column == 0 ? 0 : row,
                        reinterpret_cast<LPARAM>(remoteItem), SMTO_ABORTIFHUNG, 2000, &result);
  }
  VirtualFreeEx(process, remoteItem, 0, MEM_RELEASE);
  CloseHandle(process);
}

class KeySubmission : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(Start());
    recordsBefore_ = StoredRecords().size();
  }

  std::vector<std::string> NewRecords() const {
    std::vector<std::string> records = StoredRecords();
    records.erase(records.begin(),
                  records.begin() + static_cast<std::ptrdiff_t>(std::min(recordsBefore_, records.size())));
    return records;
  }

  // The open correction window, once it shows.
  HWND CorrectionWindow() {
    HWND found = nullptr;
    WaitUntil([&] {
      for (HWND window : Program().TopLevelWindows()) {
        if (GetDlgItem(window, keywin::按钮1) && IsWindowVisible(window)) {
          found = window;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  // 按钮EX4 "发布基调" lies outside the main window's visible area: it is clicked as a button
  // is clicked, through its own message.
  HWND OpenCorrectionWindow() {
    PostMessageA(Program().Control(mainwin::按钮EX4), BM_CLICK, 0, 0);
    return CorrectionWindow();
  }

  static void Close(HWND window) {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitUntil([&] { return !IsWindow(window); });
  }

  std::optional<MessageBoxInfo> Click(HWND button) {
    PostMessageA(button, BM_CLICK, 0, 0);
    return Program().WaitForMessageBox();
  }

  static void Answer(const MessageBoxInfo& box, int buttonId) {
    PressMessageBoxButton(box.window, buttonId);
    WaitUntil([&] { return !IsWindowVisible(box.window); });
  }

  // The confirmation shows the record; Yes sends it, and the reply box shows the service's answer.
  void ConfirmAndExpectStored(const std::optional<MessageBoxInfo>& confirmation, const std::string& record,
                              HWND disabledMeanwhile) {
    ASSERT_TRUE(confirmation.has_value());
    EXPECT_EQ(confirmation->title, kInfoCaption);
    EXPECT_EQ(confirmation->text, record);
    EXPECT_FALSE(confirmation->hasIcon);
    EXPECT_EQ(confirmation->buttons.size(), 2u);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(confirmation->window, IDYES), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(confirmation->window, IDNO), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindow(confirmation->window, GW_OWNER), nullptr);
    // Task-modal: the window the user came from takes no input while the box asks.
    EXPECT_FALSE(IsWindowEnabled(disabledMeanwhile));

    const size_t before = NewRecords().size();
    Answer(*confirmation, IDYES);
    const std::optional<MessageBoxInfo> reply = Program().WaitForMessageBox();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->title, kInfoCaption);
    EXPECT_EQ(reply->text, kStoredReply);
    EXPECT_FALSE(reply->hasIcon);
    EXPECT_EQ(reply->buttons.size(), 1u);
    EXPECT_EQ(GetWindow(reply->window, GW_OWNER), nullptr);
    Answer(*reply, IDOK);

    const std::vector<std::string> records = NewRecords();
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_EQ(records.back(), record);
  }

  size_t recordsBefore_ = 0;
};

TEST_F(KeySubmission, CorrectionWindowOpensCentredFromItsLayoutEveryTime) {
  HWND window = OpenCorrectionWindow();
  ASSERT_NE(window, nullptr);

  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, keywin::kWidth);
  EXPECT_EQ(rect.bottom - rect.top, keywin::kHeight);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - keywin::kWidth) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - keywin::kHeight) / 2);
  EXPECT_EQ(Text(window), "");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
  EXPECT_FALSE(exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

  struct Expected {
    int id;
    int x, y, width, height;
    std::string caption;
    bool tabStop;
  };
  const Expected controls[] = {
      {keywin::标签1, 24, 24, 72, 32, "\xB8\xE8\xC7\xFA\xC3\xFB\xB3\xC6\xA3\xBA", false},  // "歌曲名称："
      {keywin::歌曲名称编辑框, 112, 30, 160, 20, "", true},
      {keywin::标签2, 16, 56, 88, 32, "\xD5\xFD\xC8\xB7\xB8\xE8\xC7\xFA\xBB\xF9\xB5\xF7\xA3\xBA",
       false},  // "正确歌曲基调："
      {keywin::歌曲基调组合框, 112, 64, 160, 20, "", true},
      {keywin::标签3, 16, 88, 88, 32, "\xD5\xFD\xC8\xB7\xB8\xE8\xC7\xFA\xD2\xF4\xBD\xD7\xA3\xBA",
       false},  // "正确歌曲音阶："
      {keywin::音阶组合框, 112, 96, 160, 20, "", true},
      {keywin::按钮1, 240, 144, 72, 32, "\xB0\xB4\xC5\xA5", true},  // "按钮"
  };
  for (const Expected& expected : controls) {
    SCOPED_TRACE(expected.id);
    HWND control = GetDlgItem(window, expected.id);
    ASSERT_NE(control, nullptr);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, expected.x);
    EXPECT_EQ(place.top, expected.y);
    EXPECT_EQ(place.right - place.left, expected.width);
    // A drop-down list's closed height is its font's, not the layout's.
    if (expected.id != keywin::歌曲基调组合框 && expected.id != keywin::音阶组合框) {
      EXPECT_EQ(place.bottom - place.top, expected.height);
    }
    EXPECT_EQ(Text(control), expected.caption);
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_TRUE(IsWindowEnabled(control));
    EXPECT_EQ((GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP) != 0, expected.tabStop);
  }
  HWND keys = GetDlgItem(window, keywin::歌曲基调组合框);
  HWND scales = GetDlgItem(window, keywin::音阶组合框);
  EXPECT_EQ(Items(keys), kKeyItems);
  EXPECT_EQ(Items(scales), kScaleItems);
  EXPECT_EQ(Entered(window), Inputs{});
  // Pick-only lists: no edit box to type into.
  EXPECT_EQ(GetWindowLongA(keys, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongA(scales, GWL_STYLE) & 3, CBS_DROPDOWNLIST);

  // What the user entered goes with the window: the next opening starts from the layout.
  const Inputs inputs{"Song", 3, 1};
  Enter(window, inputs);
  ASSERT_EQ(Entered(window), inputs);
  Close(window);
  ASSERT_FALSE(IsWindow(window));
  HWND again = OpenCorrectionWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Entered(again), Inputs{});
  Close(again);
}

TEST_F(KeySubmission, YesSendsTheRecordOfTheInputsAndTheWindowStaysWithThem) {
  HWND window = OpenCorrectionWindow();
  ASSERT_NE(window, nullptr);

  struct Case {
    const char* name;
    Inputs inputs;
    std::string record;
  };
  const Case cases[] = {
      {"the whole record", {"Song", 0, 0}, Record("Song", "C", kScaleItems[0])},
      {"no key chosen", {"Song", -1, 0}, Record("Song", "", kScaleItems[0])},
      {"blanks around the typed song stay",
       {"  Song\xA1\xA1 ", 6, 1},
       Record("  Song\xA1\xA1 ", kKeyItems[6], kScaleItems[1])},
      {"'#', '&', '=' and '%' arrive inside the record",
       {"A#m & B=C%20+?", 11, 2},
       Record("A#m & B=C%20+?", "B", kScaleItems[2])},
      {"nothing entered", {}, Record("", "", "")},
      {"a GBK song name", {"\xB8\xE8\xC7\xFA <b>", 1, -1}, Record("\xB8\xE8\xC7\xFA <b>", kKeyItems[1], "")},  // "歌曲"
  };
  for (const Case& entered : cases) {
    SCOPED_TRACE(entered.name);
    Enter(window, entered.inputs);
    ASSERT_EQ(Entered(window), entered.inputs);

    ConfirmAndExpectStored(Click(GetDlgItem(window, keywin::按钮1)), entered.record, window);

    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }, 5s));
    EXPECT_EQ(Entered(window), entered.inputs);
  }
  Close(window);
}

TEST_F(KeySubmission, NoSendsNothingAndLeavesTheWindowAsItWas) {
  HWND window = OpenCorrectionWindow();
  ASSERT_NE(window, nullptr);
  const Inputs inputs{"Song", 0, 0};
  Enter(window, inputs);

  const std::optional<MessageBoxInfo> confirmation = Click(GetDlgItem(window, keywin::按钮1));
  ASSERT_TRUE(confirmation.has_value());
  EXPECT_EQ(confirmation->text, Record("Song", "C", kScaleItems[0]));
  Answer(*confirmation, IDNO);

  EXPECT_FALSE(Program().WaitForMessageBox(1500ms).has_value());
  EXPECT_TRUE(NewRecords().empty());
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }, 5s));
  EXPECT_EQ(Entered(window), inputs);
  Close(window);
}

TEST_F(KeySubmission, AddKeyButtonSendsTheFirstRowOfTheResultListTrimmed) {
  HWND addKey = Program().Control(mainwin::按钮EX3);
  // No part of the program fills the list: it is empty, and so are the record's places.
  ConfirmAndExpectStored(Click(addKey), Record("", "", ""), Main());

  HWND list = Program().Control(mainwin::超级列表框1);
  InsertListRow(Program().ProcessId(), list, 0,
                {" \xA1\xA1Song \xA1\xA1", "\xA1\xA1 E\xC6\xBD\xD0\xD0 ", "  Major(x)"});
  InsertListRow(Program().ProcessId(), list, 1, {"Second", "G", "Minor"});
  ConfirmAndExpectStored(Click(addKey), Record("Song", "E\xC6\xBD\xD0\xD0", "Major(x)"), Main());
}

TEST_F(KeySubmission, MainWindowTakesNoInputWhileTheCorrectionWindowIsOpen) {
  const POINT topmostSwitch = CentreOf(Program().Control(mainwin::选择框窗口置顶));
  const auto switchState = [&] { return Program().SwitchState(mainwin::选择框窗口置顶); };
  // The mouse reaches the switch while the main window is on its own. The first clicks of a
  // fresh display may get lost, so the mouse tries a few times.
  const int before = switchState();
  for (int attempt = 0; attempt < 5 && switchState() == before; ++attempt) {
    ClickScreenAt(topmostSwitch);
    WaitUntil([&] { return switchState() != before; }, 1s);
  }
  ASSERT_NE(switchState(), before);

  HWND window = OpenCorrectionWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Main()); }, 5s));
  ClickScreenAt(topmostSwitch);
  EXPECT_FALSE(WaitUntil([&] { return switchState() == before; }, 1500ms));
  EXPECT_TRUE(IsWindowEnabled(window));

  // Closed, it hands the main window its input and the activation back.
  Close(window);
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Main(); }, 5s));
  ClickScreenAt(topmostSwitch);
  EXPECT_TRUE(WaitUntil([&] { return switchState() == before; }, 5s));
}

}  // namespace
}  // namespace e2e
