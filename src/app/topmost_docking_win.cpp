#include "app/topmost_docking.h"

#include <string>

#include "app/docking_geometry.h"
#include "app/main_window_layout.h"
#include "app/setting_text.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace {

constexpr UINT kDockPeriodMs = 100;
constexpr char kOffSetting[] = "0";

void SetDockTimer(LayoutWindow& mainWindow, bool on) {
  mainWindow.SetTimerPeriod(mainwin::窗口停靠时钟, on ? kDockPeriodMs : 0);
}

// SetForegroundWindow's result.
BOOL BringWindowToForeground(HWND window) { return SetForegroundWindow(window); }

// On: to the foreground, then above all non-topmost windows. Off: above all non-topmost windows
// and below all topmost ones. Size and place stay.
void SetWindowTopmost(HWND window, bool topmost) {
  if (topmost) BringWindowToForeground(window);
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace

void RestoreTopmostSwitch(LayoutWindow& mainWindow) {
  const bool on = IsSettingOn(settings::ReadText(settings::kTopmost, kOffSetting));
  WriteSwitchState(mainWindow.Control(mainwin::选择框窗口置顶), on ? 1 : 0);
  // Made also when off, so the window starts placed among the non-topmost ones.
  SetWindowTopmost(mainWindow.Handle(), on);
}

void RestoreEdgeDockingSwitch(LayoutWindow& mainWindow) {
  const bool on = IsSettingOn(settings::ReadText(settings::kEdgeDocking, kOffSetting));
  WriteSwitchState(mainWindow.Control(mainwin::选择框贴边隐藏), on ? 1 : 0);
  SetDockTimer(mainWindow, on);
}

void OnTopmostSwitchChanged(LayoutWindow& mainWindow) {
  const int state = ReadSwitchState(mainWindow.Control(mainwin::选择框窗口置顶));
  SetWindowTopmost(mainWindow.Handle(), state != 0);
  settings::WriteText(settings::kTopmost, std::to_string(state));
}

void OnEdgeHideSwitchChanged(LayoutWindow& mainWindow) {
  const int state = ReadSwitchState(mainWindow.Control(mainwin::选择框贴边隐藏));
  // Turning docking off only stops the steps: the window stays where it is.
  SetDockTimer(mainWindow, state != 0);
  settings::WriteText(settings::kEdgeDocking, std::to_string(state));
}

void OnTopmostCheckboxClicked(LayoutWindow& mainWindow) {
  SetWindowTopmost(mainWindow.Handle(), ReadSwitchState(mainWindow.Control(mainwin::选择框3)) == 1);
}

void OnDockTimerTick(LayoutWindow& mainWindow) { UpdateEdgeDocking(mainWindow.Handle()); }

void UpdateEdgeDocking(HWND window) {
  // A minimised window is kept out of sight by the system and has no place on the screen to
  // dock; a move would not take, and every step would try again.
  if (IsIconic(window)) return;
  POINT cursor{};
  RECT outer{};
  // Without a cursor (a locked desktop) or a rectangle there is nothing to decide on.
  if (!GetCursorPos(&cursor) || !GetWindowRect(window, &outer)) return;
  const DockWindowRect place{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
  const DockMove move = DecideEdgeDockingMove({cursor.x, cursor.y}, place, GetSystemMetrics(SM_CXSCREEN));
  const int left = move.left.value_or(place.left);
  const int top = move.top.value_or(place.top);
  if (left == place.left && top == place.top) return;
  MoveWindow(window, left, top, place.width, place.height, TRUE);
}
