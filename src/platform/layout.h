// Windows and their controls described as tables. The window layer creates every control of a
// table as a real child window whose id is the table's id, and binds events to plain handlers.
//
// Events come only from the user's input: a write from code (a switch state, a combo value, a
// caption, a timer period) never raises an event. The layer binds to user-originated
// notifications only, so handlers need no guards of their own.
#pragma once

#include <windows.h>

#include <span>

class LayoutWindow;

enum class ControlKind {
  Label,    // standard static text
  EditBox,  // one line
  MultiLineEditBox,
  DropDownCombo,  // editable drop-down
  DropListCombo,  // pick-only drop-down list
  CheckBox,
  PushButton,
  ShapeBox,        // a plain frame that hosts other windows
  ListView,        // report view with columns
  KitLabel,        // skinned label
  KitComboBox,     // skinned pick-only combo with item icons; its value is 1-based
  KitCheckSwitch,  // skinned switch in check-box look
  KitSlideSwitch,  // skinned switch in sliding look
  KitButton,       // skinned push button
};

struct ListColumn {
  const char* title;
  int width;
};

struct ControlSpec {
  int id;
  ControlKind kind;
  int x, y, width, height;
  const char* caption = "";
  bool visible = true;
  bool tabStop = true;  // a control wholly outside the window's client area never gets one
  std::span<const char* const> items = {};
  int selectedItem = -1;  // 0-based, standard combos only
  std::span<const ListColumn> columns = {};
};

struct TimerSpec {
  UINT_PTR id;
  UINT periodMs;  // 0: stopped
};

enum class ControlEvent {
  Clicked,     // buttons and check boxes
  Switched,    // kit switches, after the user has flipped the state
  ItemChosen,  // combos, after the user has picked an entry
  GotFocus,    // edit boxes
  KeyDown,     // edit boxes; the key is processed as usual afterwards
};

// Every handler is handed the window that raised its event.
using WindowHandler = void (*)(LayoutWindow& window);

struct ControlBinding {
  int controlId;
  ControlEvent event;
  WindowHandler handler;
};

struct TimerBinding {
  UINT_PTR timerId;
  WindowHandler handler;
};

// Mouse actions on the window's notification-area icon.
enum class TrayIconEvent {
  LeftRelease = 1,
  LeftDoubleClick = 2,
  RightRelease = 3,  // a context-menu request by keyboard too
};

struct WindowEvents {
  WindowHandler created = nullptr;
  WindowHandler willBeDestroyed = nullptr;
  WindowHandler positionChanged = nullptr;
  WindowHandler sizeChanged = nullptr;
  void (*trayIcon)(LayoutWindow& window, TrayIconEvent event) = nullptr;
};

enum class WindowFrame {
  SkinnedBorderless,  // drawn background and caption buttons, dragged by its background
  FixedDialog,        // system caption and fixed border, close and minimise boxes
};

struct WindowLayout {
  int width, height;  // outer size, frame and caption included
  WindowFrame frame;
  std::span<const ControlSpec> controls;
  std::span<const TimerSpec> timers = {};
  std::span<const ControlBinding> bindings = {};
  std::span<const TimerBinding> timerBindings = {};
  WindowEvents events = {};
};
