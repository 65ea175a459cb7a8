// Conversion of the system's ANSI texts at the edges where UTF-16 is needed (the browser, the
// file system).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// UTF-16LE units of `text` in `codePage` (0: the system's ANSI code page), the terminator
// included. A failed conversion gives the single zero unit.
std::vector<wchar_t> AnsiToUtf16(const std::string& text, UINT codePage);

// Conversions between the ANSI code page and UTF-16, for paths crossing between the program's
// texts and the file system. Characters with no form on the other side become the code page's
// default character.
std::wstring Utf16FromAnsi(std::string_view text);
std::string AnsiFromUtf16(std::wstring_view text);
