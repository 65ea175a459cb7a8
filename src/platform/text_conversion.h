// Conversion of the system's ANSI texts at the edge where UTF-16 is needed (the browser).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// UTF-16LE units of `text` in `codePage` (0: the system's ANSI code page), the terminator
// included. A failed conversion gives the single zero unit.
std::vector<wchar_t> AnsiToUtf16(const std::string& text, UINT codePage);
