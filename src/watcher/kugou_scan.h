// Every 2 seconds the GUI thread looks for the KuGou player's main window and records it in
// KuGouMainWindow for the song watch worker.
#pragma once

#include <windows.h>

#include <string>

class LayoutWindow;

inline constexpr char kKuGouWindowClass[] = "kugou_ui";

void OnPlayerScanTimerTick(LayoutWindow& mainWindow);
void ScanForKuGouMainWindow();

std::string GetWindowClassName(HWND window);
std::string GetWindowTitle(HWND window);
BOOL CALLBACK AppendWindowHandleCallback(HWND window, LPARAM);
BOOL AppendWindowHandle(HWND window);
