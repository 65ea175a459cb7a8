// A window's icon in the notification area of the taskbar. Mouse actions on it reach the window
// as kTrayNotifyMessage (window_messages.h). No operation reports a failure: a shell that refuses
// the icon leaves the window without one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

// Each window has at most one icon, under this id.
inline constexpr UINT kTrayIconId = 1;

// Adds the window's icon with the tip, or replaces icon and tip when it has one. The icon comes
// from the bytes of a Windows icon file; its image nearest the notification area's size is used.
void SetTrayIcon(HWND window, std::span<const uint8_t> iconFile, const std::string& tip);

// Removes the window's icon, if it has one.
void DeleteTrayIcon(HWND window);

// Removes every icon that this process has in the notification area: a process that ends
// without doing so leaves its icons there until the mouse passes over them.
void DeleteAllTrayIcons();

// The shell broadcasts this message to every top-level window when the taskbar has been created
// anew (after a crash of the shell, say); the icons it held are gone then.
UINT TaskbarCreatedMessage();

// Adds the window's icon again, as last set, after the taskbar has been created anew.
void RestoreTrayIcon(HWND window);
