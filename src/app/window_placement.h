// The main window's placement, kept in 配置.ini in the program folder between runs.
#pragma once

#include <windows.h>

// Reads the saved placement into `record` and applies it to the main window, only when the file
// holds a record that reads back whole, could be the window's, and would leave the part of the
// window that shows on a monitor; otherwise the window stays where it was created.
void RestoreWindowPlacement(HWND mainWindow, WINDOWPLACEMENT& record);

// Saves the main window's placement as the platform reports it.
void SaveWindowPlacement(HWND mainWindow);
