// The players' windows as other programs show them.
#pragma once

#include <windows.h>

#include <string>

inline constexpr char kNetEaseWindowClass[] = "OrpheusBrowserHost";

// The title as ANSI text, at most 255 bytes; empty for a null or dead window or no title.
std::string ReadWindowTitle(HWND window);

// The first top-level window of the 网易云 player's class, from the top of the Z order; null
// when there is none.
HWND FindNetEaseMainWindow();
