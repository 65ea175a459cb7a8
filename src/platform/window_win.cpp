/*
 * Builds a top-level window and its child controls from a WindowLayout, and turns the window's
 * messages into calls of the layout's bound handlers. WindowProc ties the LayoutWindow to its HWND
 * at WM_NCCREATE through GWLP_USERDATA and forwards later messages to HandleMessage. HandleMessage
 * routes control notifications through OnCommand, and timers, moves, sizes and tray-icon callbacks
 * straight to handlers. A process-wide count of live windows posts WM_QUIT when the last one is
 * destroyed. RunModal disables the thread's other windows through a chain of ModalState records
 * and enables them again when the dialog closes or its loop ends.
 */
#include "platform/window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/kit.h"
#include "platform/runtime.h"
#include "platform/tray_icon.h"
#include "platform/window_messages.h"

namespace {

// Incremented at each window's WM_NCCREATE and decremented at its WM_NCDESTROY in WindowProc;
// reaching 0 posts WM_QUIT.
int g_liveWindows = 0;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// The window class and extra styles that ClassOf picks for a ControlKind.
struct ChildClass {
  const char* className;
  DWORD style;
  int listHeight;  // extra height of a combo's drop-down list
};

// Label and KitLabel get SS_NOPREFIX, so an ampersand in a caption shows as itself and marks no
// access key.
ChildClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::KitLabel: return {"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0};
    case ControlKind::EditBox: return {"EDIT", WS_BORDER | ES_AUTOHSCROLL, 0};
    case ControlKind::MultiLineEditBox: return {"EDIT", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 0};
    // CreateControls adds listHeight to the control's height, so a DropDownCombo laid out 24 high
    // is created 184 high, and the difference is its drop-down list.
    case ControlKind::DropDownCombo: return {"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 160};
    case ControlKind::DropListCombo: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 200};
    case ControlKind::KitComboBox:
      return {"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 120};
    case ControlKind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::PushButton: return {"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::KitButton: return {"BUTTON", BS_OWNERDRAW, 0};
    case ControlKind::ShapeBox: return {kit::kShapeBoxClass, WS_CLIPCHILDREN, 0};
    case ControlKind::ListView: return {WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, 0};
    case ControlKind::KitCheckSwitch: return {kit::kSwitchClass, 0, 0};
    case ControlKind::KitSlideSwitch: return {kit::kSwitchClass, kit::kSwitchSlideLook, 0};
  }
  // A kind outside the switch becomes a plain STATIC with no extra style.
  return {"STATIC", 0, 0};
}

// The thread's windows that a modal dialog disables for as long as it lives; an inner dialog's
// state points to the outer one's.
struct ModalState {
  HWND dialog;
  std::vector<HWND> disabled;
  ModalState* outer;
};
// The thread's innermost running modal dialog, or null when none runs. RunModal sets and restores
// it, and WM_CLOSE reads it.
ModalState* g_modal = nullptr;

// Hidden windows too: one shown while the dialog lives must take no input either.
BOOL CALLBACK DisableOtherWindow(HWND window, LPARAM context) {
  auto* modal = reinterpret_cast<ModalState*>(context);
  // Windows that are already disabled are not recorded, so EnableAgain enables only what this
  // dialog disabled.
  if (window != modal->dialog && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    modal->disabled.push_back(window);
  }
  // TRUE keeps the enumeration going over all of the thread's top-level windows.
  return TRUE;
}

// While the dialog still has the activation, it goes to the first of them that shows, as an
// owner gets it back; else the system would hand it to another program.
void EnableAgain(ModalState& modal) {
  HWND next = nullptr;
  for (HWND window : modal.disabled) {
    EnableWindow(window, TRUE);
    if (!next && IsWindowVisible(window)) next = window;
  }
  // Clearing makes a second call do nothing, because WM_CLOSE and the end of RunModal may both
  // call it for the same dialog.
  modal.disabled.clear();
  if (next && GetActiveWindow() == modal.dialog) SetActiveWindow(next);
}

// IntersectRect fails only when the overlap is empty, so a control touching the client area by one
// pixel is not outside. A 10 by 10 control at x 400 in a 300-wide client lies outside.
bool LiesOutside(const ControlSpec& entry, const RECT& client) {
  const RECT bounds{entry.x, entry.y, entry.x + entry.width, entry.y + entry.height};
  RECT common;
  return !IntersectRect(&common, &bounds, &client);
}

// The kinds that WM_CTLCOLORSTATIC and WM_CTLCOLORBTN paint in the kit's text and surface colours.
bool IsKitSurfaceControl(ControlKind kind) {
  return kind == ControlKind::KitLabel || kind == ControlKind::Label || kind == ControlKind::CheckBox;
}

}  // namespace

LayoutWindow::LayoutWindow(const WindowLayout& layout) : layout_(layout) {}

LayoutWindow::~LayoutWindow() {
  if (window_ && IsWindow(window_)) {
    // With the pointer cleared first, the messages of destruction go to DefWindowProcA and not to
    // HandleMessage on this object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool LayoutWindow::Load() {
  kit::RegisterClasses(&WindowProc);
  const bool skinned = layout_.frame == WindowFrame::SkinnedBorderless;
  const DWORD style = skinned ? WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN
                              : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // Centred on the primary screen: a 1024-wide screen and a 400-wide layout give left 312. A
  // layout wider than the screen gives a negative offset.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - layout_.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - layout_.height) / 2;
  // `this` travels as the creation parameter; WindowProc stores it and sets window_ at
  // WM_NCCREATE, before CreateWindowExA returns.
  window_ = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kit::kWindowClass, "", style, left, top,
                            layout_.width, layout_.height, nullptr, nullptr, Instance(), this);
  if (!window_) return false;
  if (skinned) {
    // The system owns the region once it is set.
    SetWindowRgn(window_, kit::CreateWindowOutline(layout_.width, layout_.height), FALSE);
  }
  CreateControls();
  // A layout timer with period 0 is not started, because SetTimerPeriod kills it instead.
  for (const TimerSpec& timer : layout_.timers) SetTimerPeriod(timer.id, timer.periodMs);

  Raise(layout_.events.created);
  // A handler may destroy the window, so each later step first checks that it still exists.
  if (IsWindow(window_)) Raise(layout_.events.positionChanged);
  if (IsWindow(window_)) Raise(layout_.events.sizeChanged);
  // The style has no WS_VISIBLE, so the window appears here unless a handler has shown it already.
  if (IsWindow(window_) && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOW);
  return true;
}

void LayoutWindow::RunModal() {
  // Chains to the outer dialog's state, so nested RunModal calls restore g_modal in reverse order.
  ModalState modal{window_, {}, g_modal};
  EnumThreadWindows(GetCurrentThreadId(), DisableOtherWindow, reinterpret_cast<LPARAM>(&modal));
  g_modal = &modal;

  MSG message{};
  // Ends when the dialog is gone, or when GetMessageA returns 0 for WM_QUIT or -1 for an error.
  while (IsWindow(window_) && GetMessageA(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessageA moves the focus with Tab and the arrow keys, following the WS_TABSTOP and
    // WS_GROUP styles that CreateControls sets.
    if (!IsDialogMessageA(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  g_modal = modal.outer;
  EnableAgain(modal);
  // A WM_QUIT taken by this loop is posted again with its exit code, so the outer message loop
  // ends too.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
}

// SetTimer with an id that is already running replaces its period.
void LayoutWindow::SetTimerPeriod(UINT_PTR timerId, UINT periodMs) {
  if (periodMs == 0) {
    KillTimer(window_, timerId);
  } else {
    SetTimer(window_, timerId, periodMs, nullptr);
  }
}

void LayoutWindow::CreateControls() {
  RECT client{};
  GetClientRect(window_, &client);
  // Whether the previous control lay outside, so the first visible control after it starts a new
  // group.
  bool previousOutside = false;
  for (const ControlSpec& entry : layout_.controls) {
    const ChildClass childClass = ClassOf(entry.kind);
    DWORD style = WS_CHILD | childClass.style;
    if (entry.visible) style |= WS_VISIBLE;
    // A control wholly beyond the client area holds state for the program; the user never sees
    // it, so the keyboard must never lead there either.
    const bool outside = LiesOutside(entry, client);
    // Labels and shape boxes never get a tab stop, even when the layout asks for one.
    if (entry.tabStop && !outside && entry.kind != ControlKind::Label && entry.kind != ControlKind::KitLabel &&
        entry.kind != ControlKind::ShapeBox) {
      style |= WS_TABSTOP;
    }
    // Arrow keys move within a group: one outside control makes a group of its own, and the next
    // visible control starts a new one.
    if (outside || previousOutside) style |= WS_GROUP;
    previousOutside = outside;
    // List views and shape boxes are created with empty text.
    const bool hasCaption = entry.kind != ControlKind::ListView && entry.kind != ControlKind::ShapeBox;
    HWND control = CreateWindowExA(0, childClass.className, hasCaption ? entry.caption : "", style, entry.x, entry.y,
                                   entry.width, entry.height + childClass.listHeight, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), Instance(), nullptr);
    // A control that fails to be created is skipped; lookups of its id later find no window.
    if (!control) continue;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(kit::Font()), FALSE);

    // Items go in with CB_ADDSTRING whatever the kind; a negative selectedItem leaves no
    // selection.
    for (const char* item : entry.items) SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (entry.selectedItem >= 0) SendMessageA(control, CB_SETCURSEL, entry.selectedItem, 0);
    // Records the starting selection, so ItemChosen is raised only for a pick that changes it.
    if (entry.kind == ControlKind::KitComboBox) RememberKitComboSelection(control);

    if (entry.kind == ControlKind::ListView) {
      ListView_SetExtendedListViewStyle(control, LVS_EX_FULLROWSELECT);
      int index = 0;
      for (const ListColumn& column : entry.columns) {
        LVCOLUMNA lvColumn{};
        lvColumn.mask = LVCF_TEXT | LVCF_WIDTH;
        lvColumn.pszText = const_cast<char*>(column.title);
        lvColumn.cx = column.width;
        // Columns are inserted at indexes 0, 1, 2 and so on, in the layout's order.
        SendMessageA(control, LVM_INSERTCOLUMNA, index++, reinterpret_cast<LPARAM>(&lvColumn));
      }
    }
    // Any KeyDown binding for this id subclasses the control with id 1 and this object as context;
    // the break keeps a second binding from subclassing it again.
    for (const ControlBinding& binding : layout_.bindings) {
      if (binding.controlId == entry.id && binding.event == ControlEvent::KeyDown) {
        SetWindowSubclass(control, &EditKeyProc, 1, reinterpret_cast<DWORD_PTR>(this));
        break;
      }
    }
  }
}

const ControlSpec* LayoutWindow::FindControl(int id) const {
  for (const ControlSpec& entry : layout_.controls) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void LayoutWindow::Raise(WindowHandler handler) {
  // Nothing runs when no handler is bound or when runtime::EventsDelivered() returns false.
  if (handler && runtime::EventsDelivered()) handler(*this);
}

// Every binding that matches both id and event is raised, in the order of layout_.bindings, so one
// event may run several handlers.
void LayoutWindow::Raise(int controlId, ControlEvent event) {
  for (const ControlBinding& binding : layout_.bindings) {
    if (binding.controlId == controlId && binding.event == event) Raise(binding.handler);
  }
}

void LayoutWindow::OnCommand(int id, int code, HWND control) {
  // Commands from ids that the layout does not list are ignored.
  const ControlSpec* entry = FindControl(id);
  if (!entry) return;
  switch (entry->kind) {
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::KitButton:
      if (code == BN_CLICKED) Raise(id, ControlEvent::Clicked);
      break;
    case ControlKind::KitCheckSwitch:
    case ControlKind::KitSlideSwitch:
      // The switch notifies only when the user has flipped it.
      if (code == BN_CLICKED) Raise(id, ControlEvent::Switched);
      break;
    case ControlKind::DropDownCombo:
    case ControlKind::DropListCombo:
      if (code == CBN_SELCHANGE) Raise(id, ControlEvent::ItemChosen);
      break;
    case ControlKind::KitComboBox:
      // The order of the close-up and selection notices is not fixed; report a pick once the
      // list has closed and only when it changed the selection.
      if ((code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_CLOSEUP) &&
          !SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) && KitComboSelectionChanged(control)) {
        RememberKitComboSelection(control);
        Raise(id, ControlEvent::ItemChosen);
      }
      break;
    case ControlKind::EditBox:
    case ControlKind::MultiLineEditBox:
      if (code == EN_SETFOCUS) Raise(id, ControlEvent::GotFocus);
      break;
    default: break;
  }
}

LRESULT CALLBACK LayoutWindow::EditKeyProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR context) {
  if (message == WM_KEYDOWN) {
    // Raised for each key-down and auto-repeat, before the control itself handles the key.
    reinterpret_cast<LayoutWindow*>(context)->Raise(GetDlgCtrlID(edit), ControlEvent::KeyDown);
  } else if (message == WM_NCDESTROY) {
    // Removing the subclass when the control is destroyed ends its link to this object.
    RemoveWindowSubclass(edit, &EditKeyProc, 1);
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK LayoutWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcA.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<LayoutWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    ++g_liveWindows;
  }
  auto* self = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  LRESULT result =
      self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared after HandleMessage, so no message after WM_NCDESTROY reaches the object.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    // The message loop runs while at least one window of the program exists.
    if (--g_liveWindows == 0) PostQuitMessage(0);
  }
  return result;
}

LRESULT LayoutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool skinned = layout_.frame == WindowFrame::SkinnedBorderless;
  switch (message) {
    case WM_COMMAND:
      // lParam is zero for menu and accelerator commands; only notifications from controls reach
      // OnCommand.
      if (lParam) OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM:
      // Items that kit::DrawItem does not draw go on to DefWindowProcA.
      if (kit::DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_MEASUREITEM: kit::MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const ControlSpec* entry = FindControl(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
      if (entry && IsKitSurfaceControl(entry->kind)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kit::TextColour());
        SetBkColor(dc, kit::SurfaceColour());
        // The returned brush paints the control's background in the same colour as the window's
        // surface.
        return reinterpret_cast<LRESULT>(kit::SurfaceBrush());
      }
      break;
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      // Returning 1 tells the system that the background has been erased, so it does not erase it
      // again.
      FillRect(reinterpret_cast<HDC>(wParam), &client, kit::SurfaceBrush());
      return 1;
    }
    case WM_PAINT:
      if (skinned) {
        ScopedPaint paint(window_);
        RECT client;
        GetClientRect(window_, &client);
        kit::PaintWindowSkin(paint.Dc(), client, pressedCaptionButton_);
        return 0;
      }
      break;
    case WM_NCHITTEST:
      if (skinned) {
        // WM_NCHITTEST carries screen coordinates, hence ScreenToClient; the button messages below
        // already carry client coordinates.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window_, &point);
        RECT client;
        GetClientRect(window_, &client);
        // Everything but the caption buttons drags the window; controls hit-test themselves.
        return kit::CaptionButtonAt(point, client.right) == kit::CaptionButton::None ? HTCAPTION : HTCLIENT;
      }
      break;
    case WM_NCLBUTTONDBLCLK:
      if (skinned && wParam == HTCAPTION) return 0;  // no maximise on a double click
      break;
    case WM_LBUTTONDOWN:
      if (skinned) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client;
        GetClientRect(window_, &client);
        pressedCaptionButton_ = kit::CaptionButtonAt(point, client.right);
        if (pressedCaptionButton_ != kit::CaptionButton::None) {
          // Capture sends the WM_LBUTTONUP here even when the button is released outside the
          // window.
          SetCapture(window_);
          InvalidateRect(window_, nullptr, FALSE);
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (skinned && pressedCaptionButton_ != kit::CaptionButton::None) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client;
        GetClientRect(window_, &client);
        const kit::CaptionButton released = kit::CaptionButtonAt(point, client.right);
        const kit::CaptionButton pressed = std::exchange(pressedCaptionButton_, kit::CaptionButton::None);
        ReleaseCapture();
        InvalidateRect(window_, nullptr, FALSE);
        // Only a release over the button that was pressed acts: pressed on Close and released on
        // Minimise does nothing.
        if (released == pressed && released == kit::CaptionButton::Minimise) {
          ShowWindow(window_, SW_MINIMIZE);
        } else if (released == pressed && released == kit::CaptionButton::Close) {
          // Posted as SC_CLOSE, so the close takes the system's own path and reaches the WM_CLOSE
          // case below.
          PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
      }
      break;
    case WM_TIMER:
      // Every binding for the timer id runs, so one timer can drive several handlers.
      for (const TimerBinding& binding : layout_.timerBindings) {
        if (binding.timerId == wParam) Raise(binding.handler);
      }
      return 0;
    case WM_MOVE: Raise(layout_.events.positionChanged); return 0;
    case WM_SIZE: Raise(layout_.events.sizeChanged); return 0;
    case WM_CLOSE:
      // Before the dialog goes, while it is still active.
      if (g_modal && g_modal->dialog == window_) EnableAgain(*g_modal);
      break;
    case WM_DESTROY:
      Raise(layout_.events.willBeDestroyed);
      // A window takes its notification-area icon with it.
      DeleteTrayIcon(window_);
      return 0;
    case kTrayNotifyMessage: {
      std::optional<TrayIconEvent> event;
      // LOWORD of lParam is the mouse or menu message that the shell reports for the icon; others,
      // mouse moves included, raise nothing.
      switch (LOWORD(lParam)) {
        case WM_LBUTTONUP: event = TrayIconEvent::LeftRelease; break;
        case WM_LBUTTONDBLCLK: event = TrayIconEvent::LeftDoubleClick; break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU: event = TrayIconEvent::RightRelease; break;
        default: break;
      }
      if (event && layout_.events.trayIcon && runtime::EventsDelivered()) layout_.events.trayIcon(*this, *event);
      return 0;
    }
    default:
      // The taskbar message is registered at run time, so it cannot be a case label.
      if (message == TaskbarCreatedMessage()) RestoreTrayIcon(window_);
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}
