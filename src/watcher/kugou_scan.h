// Every 2 seconds the GUI thread looks for the KuGou player's main window and records it for the
// song watch worker.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

inline constexpr char kKuGouWindowClass[] = "kugou_ui";

// Empties `windows` and refills it with the top-level windows that the window manager finds for
// KuGou's class name, from the top of the Z order down (the order of EnumWindows); it matches
// class names case-blind. Then stores in `kuGouMainWindow` the last of them that is KuGou's main
// window: of KuGou's class exactly (case counts) and with none of the titles of KuGou's other
// windows. None leaves the word as it was.
void ScanForKuGouMainWindow(std::vector<HWND>& windows, std::atomic<HWND>& kuGouMainWindow);
