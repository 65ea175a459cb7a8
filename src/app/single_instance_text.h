// Text rules of the window and process searches behind the single-instance guard. Texts are GBK
// bytes: a byte of 0x80 or more opens a two-byte character together with the byte after it.
#pragma once

#include <string>
#include <string_view>

// A copy with the ASCII letters A to Z lower-cased. Both bytes of a two-byte character stay as
// they are, even where the second one looks like a letter. ContainsTextPart's step; tests reach
// it too.
std::string LowerAsciiLetters(std::string_view text);

// True when `part` occurs in `text` starting at a character start, the case of ASCII letters
// ignored. An empty part occurs in every non-empty text and in no empty text.
bool ContainsTextPart(std::string_view text, std::string_view part);

// Byte for byte, or with ASCII letters folded when not case-sensitive.
bool SameExecutableName(std::string_view name, std::string_view wanted, bool caseSensitive);
