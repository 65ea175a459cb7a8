// Every 2 seconds the GUI thread looks for the KuGou player's main window and records it for the
// song watch worker.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

inline constexpr char kKuGouWindowClass[] = "kugou_ui";

// Empties `windows` and refills it with every top-level window in enumeration order, then stores
// in `kuGouMainWindow` the last of them that is KuGou's main window: of KuGou's class (case
// counts) and with none of the titles of KuGou's other windows. None leaves the word as it was.
void ScanForKuGouMainWindow(std::vector<HWND>& windows, std::atomic<HWND>& kuGouMainWindow);

// EnumWindows callback of the scan: appends the window to the std::vector<HWND> that `windows`
// points to and never stops the enumeration. The scan bench times the enumeration through it.
BOOL CALLBACK AppendWindowHandleCallback(HWND window, LPARAM windows);
