#pragma once

#include <cstdint>
#include <string>

// Readings of the texts kept in the settings key.

// A switch setting is on only for the exact text "1": "01", " 1", "1 " and "true" are off.
bool IsSettingOn(const std::string& text);

// Reads the leading decimal number of a text: ASCII blanks (space and tab) skipped, an optional
// sign, digits and an optional fraction, stopping at the first character that does not fit, then
// truncated toward zero. No number gives 0 ("abc", "", "-"); "2.9" gives 2, "-2.9" gives -2,
// "2x" gives 2, "1e3" gives 1 (no exponent). Values beyond the 32-bit range saturate at its ends.
int32_t ReadDecimalSetting(const std::string& text);
