// Other programs' windows and the browser's text form.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline constexpr char kNetEaseWindowClass[] = "OrpheusBrowserHost";

// The title as ANSI text, at most 255 bytes; empty for a null or dead window or no title.
std::string ReadWindowTitle(HWND window);

// FindWindowExA with the arguments in this order; a null class or title matches any.
HWND FindWindowByClassAndTitle(HWND parent, HWND after, const char* className, const char* title);

// The first top-level window of the 网易云 player's class, from the top of the Z order; null
// when there is none.
HWND FindNetEaseMainWindow();

// UTF-16LE units of `text` in `codePage` (0: the system's ANSI code page), the terminator
// included. A failed conversion gives the single zero unit.
std::vector<wchar_t> AnsiToUtf16(const std::string& text, UINT codePage);
