/*
 * Declares the main window as constant tables: the controls with their kinds, places, captions and
 * items, the timers with their starting intervals, and which handler each control event, timer
 * tick and window event calls. The handlers come from the feature headers included above, so a
 * control id, its event and its feature meet only here. MainWindowLayout hands out the one
 * WindowLayout built from these tables, from which MainWindow builds its window.
 */
#include "app/main_window_layout.h"

#include "app/auto_recognition_switch.h"
#include "app/key_submission_buttons.h"
#include "app/main_window_handlers.h"
#include "app/player_selector.h"
#include "app/shutdown.h"
#include "app/topmost_docking.h"
#include "app/tray.h"

namespace {

using namespace mainwin;

// Items of the hidden list 组合框1 in the selector's player order; StoreHiddenListChoice stores index
// + 1, so index 0 becomes choice 1.
constexpr const char* kShortPlayerItems[] = {
    "\xBF\xE1\xB9\xB7",  // "酷狗"
    "\xB7\xB1\xD0\xC7",  // "繁星"
};
// Items of the hidden list 组合框2, which starts on index 1; its fourth entry stores choice 4, which
// the selector has no entry for and which gets no notice.
constexpr const char* kPlayerItems[] = {
    "\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7",          // "酷狗播放器"
    "\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7",          // "繁星播放器"
    "\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7",  // "网易云播放器"
    "\xBF\xE1\xCE\xD2\xB2\xA5\xB7\xC5\xC6\xF7",          // "酷我播放器"
};
// Column titles with widths in pixels; OnAddKeyButton reads columns 0, 1 and 2 as song, key and
// scale, so this order must stay.
constexpr ListColumn kResultColumns[] = {
    {"\xB8\xE8\xC7\xFA\xC3\xFB\xB3\xC6", 130},  // "歌曲名称"
    {"\xB5\xE7\xD2\xF4\xBB\xF9\xB5\xF7", 100},  // "电音基调"
    {"\xB8\xE8\xC7\xFA\xD2\xF4\xBD\xD7", 150},  // "歌曲音阶"
};

// Caption of the hidden button 按钮2, which OnSelectFirstPlayerButton handles whatever its text.
constexpr char kButtonDefaultCaption[] = "\xB0\xB4\xC5\xA5";  // "按钮"

// Everything from x 373 or y 498 on lies outside the window: state holders and buttons that the
// user does not see.
// One control a line reads as the layout it is.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.id = 标签EX4, .kind = ControlKind::KitLabel, .x = 9, .y = 47, .width = 81, .height = 24,
     .caption = "\xB2\xA5\xB7\xC5\xC6\xF7\xD1\xA1\xD4\xF1\xA3\xBA"},  // "播放器选择："
    {.id = 组合框EX1, .kind = ControlKind::KitComboBox, .x = 94, .y = 47, .width = 96, .height = 24},
    {.id = 选择框窗口置顶, .kind = ControlKind::KitCheckSwitch, .x = 198, .y = 48, .width = 72, .height = 24,
     .caption = "\xB4\xB0\xBF\xDA\xD6\xC3\xB6\xA5"},  // "窗口置顶"
    {.id = 选择框贴边隐藏, .kind = ControlKind::KitCheckSwitch, .x = 282, .y = 48, .width = 73, .height = 24,
     .caption = "\xCC\xF9\xB1\xDF\xD2\xFE\xB2\xD8"},  // "贴边隐藏"
    {.id = 外形框1, .kind = ControlKind::ShapeBox, .x = 5, .y = 80, .width = 363, .height = 408},

    {.id = 标签1, .kind = ControlKind::Label, .x = 448, .y = 320, .width = 160, .height = 24, .visible = false},
    {.id = 标签2, .kind = ControlKind::Label, .x = 512, .y = 384, .width = 160, .height = 24, .visible = false},
    {.id = 自动获取标签, .kind = ControlKind::Label, .x = 409, .y = 407, .width = 191, .height = 24},
    {.id = 选择框1, .kind = ControlKind::KitSlideSwitch, .x = 697, .y = 543, .width = 87, .height = 24},
    {.id = 标签EX2, .kind = ControlKind::KitLabel, .x = 630, .y = 543, .width = 67, .height = 24,
     .caption = "\xD7\xD4\xB6\xAF\xCA\xB6\xB1\xF0\xA3\xBA"},  // "自动识别："
    {.id = 编辑框2, .kind = ControlKind::EditBox, .x = 621, .y = 383, .width = 168, .height = 24,
     .caption = "\xC7\xEB\xCA\xE4\xC8\xEB\xC4\xE3\xD2\xAA\xB2\xE9\xD1\xAF\xB5\xC4\xB8\xE8\xC7\xFA",  // "请输入你要查询的歌曲"
     .tabStop = false},
    {.id = 编辑框1, .kind = ControlKind::MultiLineEditBox, .x = 752, .y = 416, .width = 208, .height = 192,
     .visible = false},
    {.id = 超级列表框1, .kind = ControlKind::ListView, .x = 874, .y = 382, .width = 396, .height = 304,
     .columns = kResultColumns},
    {.id = 组合框1, .kind = ControlKind::DropDownCombo, .x = 867, .y = 546, .width = 63, .height = 20,
     .items = kShortPlayerItems, .selectedItem = 0},
    {.id = 组合框2, .kind = ControlKind::DropDownCombo, .x = 812, .y = 377, .width = 76, .height = 20,
     .items = kPlayerItems, .selectedItem = 1},
    {.id = 选择框3, .kind = ControlKind::CheckBox, .x = 783, .y = 384, .width = 105, .height = 24,
     .caption = "\xB4\xB0\xBF\xDA\xCA\xC7\xB7\xF1\xD6\xC3\xB6\xA5"},  // "窗口是否置顶"
    {.id = 按钮2, .kind = ControlKind::PushButton, .x = 944, .y = 392, .width = 72, .height = 32,
     .caption = kButtonDefaultCaption},
    {.id = 按钮EX4, .kind = ControlKind::KitButton, .x = 592, .y = 647, .width = 64, .height = 24,
     .caption = "\xB7\xA2\xB2\xBC\xBB\xF9\xB5\xF7"},  // "发布基调"
    {.id = 按钮EX3, .kind = ControlKind::KitButton, .x = 824, .y = 656, .width = 80, .height = 24,
     .caption = "\xCC\xED\xBC\xD3\xBB\xF9\xB5\xF7"},  // "添加基调"
};
// clang-format on

// 全局检测时钟 would tick every 1000 ms into a handler that does nothing: it stays stopped, so that
// it never wakes the program for nothing.
constexpr TimerSpec kTimers[] = {
    {时钟2, 2000},
    {全局检测时钟, 0},
    {时钟1, 0},
    {窗口停靠时钟, 0},
};

// One row per control event: the kit switches report Switched, the plain check box 选择框3 and the
// buttons report Clicked, and 编辑框2 has two rows, focus and key-down.
constexpr ControlBinding kBindings[] = {
    {编辑框2, ControlEvent::GotFocus, OnQueryBoxGotFocus},
    {编辑框2, ControlEvent::KeyDown, OnQueryBoxKeyPressed},
    {组合框EX1, ControlEvent::ItemChosen, OnPlayerSelectorChanged},
    {按钮2, ControlEvent::Clicked, OnSelectFirstPlayerButton},
    {组合框1, ControlEvent::ItemChosen, OnHiddenPlayerShortListSelected},
    {组合框2, ControlEvent::ItemChosen, OnHiddenPlayerListSelected},
    {选择框窗口置顶, ControlEvent::Switched, OnTopmostSwitchChanged},
    {选择框贴边隐藏, ControlEvent::Switched, OnEdgeHideSwitchChanged},
    {选择框3, ControlEvent::Clicked, OnTopmostCheckboxClicked},
    {选择框1, ControlEvent::Switched, OnAutoRecognitionSwitchChanged},
    {按钮EX4, ControlEvent::Clicked, OnPublishKeyButton},
    {按钮EX3, ControlEvent::Clicked, OnAddKeyButton},
};

// 时钟2 is the only timer given an interval in kTimers; the others start at 0, so OnDockTimerTick
// runs only once 窗口停靠时钟 is given an interval while docking is on.
constexpr TimerBinding kTimerBindings[] = {
    {时钟2, OnPlayerScanTimerTick},
    {全局检测时钟, OnGlobalCheckTimerTick},
    {时钟1, OnIdleTimerTick},
    {窗口停靠时钟, OnDockTimerTick},
};

// The window is kWidth by kHeight, the same numbers that put the hidden controls beyond its edge.
// OnMainWindowClosing, bound to willBeDestroyed, saves the placement and ends the process at once.
constexpr WindowLayout kLayout{
    .width = kWidth,
    .height = kHeight,
    .frame = WindowFrame::SkinnedBorderless,
    .controls = kControls,
    .timers = kTimers,
    .bindings = kBindings,
    .timerBindings = kTimerBindings,
    .events = {.created = OnMainWindowCreated,
               .willBeDestroyed = OnMainWindowClosing,
               .positionChanged = OnMainWindowPositionChanged,
               .sizeChanged = OnMainWindowSizeChanged,
               .trayIcon = OnTrayIconEvent},
};

}  // namespace

// Returns a reference to the single constant table; it lives for the whole program, so the static
// window in MainWindow may keep it.
const WindowLayout& MainWindowLayout() { return kLayout; }
