// The main window's icon in the notification area and its pop-up menu: a left click brings the
// window back, the menu's "退出" ends the program, and minimising hides the window.
#pragma once

#include "platform/layout.h"

// Start-up step: the menu's settings, the icon with its tip, then the menu's item.
void SetUpTray(LayoutWindow& mainWindow);

// Removes the main window's icon from the notification area.
void DeleteMainWindowTrayIcon();

// Bound to the main window's tray event.
void OnTrayIconEvent(LayoutWindow& mainWindow, TrayIconEvent event);
// Bound to the main window's position-changed event.
void OnMainWindowPositionChanged(LayoutWindow& mainWindow);
