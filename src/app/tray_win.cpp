#include "app/tray.h"

#include <windows.h>

#include <cstdint>

#include "../resources/resource_ids.h"
#include "app/program.h"
#include "platform/embedded_resource.h"
#include "platform/popup_menu.h"
#include "platform/runtime.h"
#include "platform/tray_icon.h"
#include "platform/window.h"

namespace {

constexpr char kTrayTip[] = "Veltrin";
constexpr char kExitItemText[] = "\xCD\xCB\xB3\xF6";  // "退出"
constexpr int32_t kExitItemValue = 1;
constexpr int kTrayMenuItemHeight = 33;

void OnTrayMenuEvent(int32_t itemValue, int32_t event, int32_t) {
  if (event == PopupMenu::kItemChosen && itemValue == kExitItemValue) {
    DeleteMainWindowTrayIcon();
    runtime::EndProgram(0);
  }
}

// The menu's event callback; hands the first three values on to OnTrayMenuEvent.
void TrayMenuEventCallback(int32_t itemValue, int32_t event, int32_t userValue, int32_t) {
  OnTrayMenuEvent(itemValue, event, userValue);
}

}  // namespace

void SetUpTray(LayoutWindow& mainWindow) {
  Globals().TrayMenu.SetUp({.eventCallback = TrayMenuEventCallback, .itemHeight = kTrayMenuItemHeight, .userValue = 0});
  SetTrayIcon(mainWindow.Handle(), EmbeddedResourceBytes(IDR_TRAY_ICON), kTrayTip);
  Globals().TrayMenu.AddItem(kExitItemValue, kExitItemText);
}

void DeleteMainWindowTrayIcon() { DeleteTrayIcon(MainWindow().Handle()); }

// A left double click does nothing of its own: the left releases around it bring the window back.
void OnTrayIconEvent(LayoutWindow& mainWindow, TrayIconEvent event) {
  HWND window = mainWindow.Handle();
  if (event == TrayIconEvent::LeftRelease) {
    ShowWindow(window, SW_SHOW);
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
  } else if (event == TrayIconEvent::RightRelease) {
    SetForegroundWindow(window);
    POINT cursor{};
    GetCursorPos(&cursor);
    Globals().TrayMenu.Popup(cursor.x, cursor.y);
  }
}

void OnMainWindowPositionChanged(LayoutWindow& mainWindow) {
  HWND window = mainWindow.Handle();
  // A minimised window leaves only its tray icon behind.
  if (IsIconic(window)) ShowWindow(window, SW_HIDE);
}
