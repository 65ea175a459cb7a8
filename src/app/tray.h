// The main window's icon in the notification area and its pop-up menu: a left click brings the
// window back, the menu's "退出" ends the program, and minimising hides the window.
#pragma once

#include <cstdint>

// Start-up step: the menu's settings, the icon with its tip, then the menu's item.
void SetUpTray();

// Removes the main window's icon from the notification area.
void DeleteMainWindowTrayIcon();

// Bound to the main window's tray event: 1 left release, 2 left double click, 3 right release.
void OnTrayIconEvent(int code);
// Bound to the main window's position-changed event.
void OnMainWindowPositionChanged();

// The tray menu's event callback; hands the first three values on to OnTrayMenuEvent.
void TrayMenuEventCallback(int32_t itemValue, int32_t event, int32_t userValue, int32_t reserved);
void OnTrayMenuEvent(int32_t itemValue, int32_t event, int32_t userValue);
