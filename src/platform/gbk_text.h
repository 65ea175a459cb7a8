// The one piece of the double-byte code page that the text rules know: where characters start.
// Texts are GBK bytes, never decoded.
#pragma once

#include <cstddef>
#include <string_view>

// A byte of 0x80 or above opens a two-byte character together with the byte after it, whatever
// that byte is; no other validation is made.
constexpr bool IsGbkLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Bytes of the character that starts at `at`: 2 for a lead byte, else 1. A lead byte that is the
// text's last byte still gives 2: an incomplete character, which each scan ends at.
constexpr size_t GbkCharacterLength(std::string_view text, size_t at) { return IsGbkLeadByte(text[at]) ? 2 : 1; }
