// The program's settings: REG_SZ texts under HKEY_CURRENT_USER\Software\Morvex\VLTN. No operation
// reports a failure: a value that cannot be read takes its default, a failed write leaves the
// old value.
#pragma once

#include <string>

namespace settings {

inline constexpr char kSettingsKey[] = "Software\\Morvex\\VLTN";

// The four values.
inline constexpr char kAutoRecognition[] = "ZD";  // "1" on, "0" off
inline constexpr char kPlayer[] = "BFQ";          // decimal player choice
inline constexpr char kTopmost[] = "ckzd";        // "1" on, "0" off
inline constexpr char kEdgeDocking[] = "cktk";    // "1" on, "0" off

// True when the key opens for reading and the value can be queried.
bool ValueExists(const char* name);
// The stored text, or `fallback` when the value cannot be read.
std::string ReadText(const char* name, const std::string& fallback = std::string());
// Stores the text as REG_SZ with its terminating zero, creating the key when needed.
void WriteText(const char* name, const std::string& text);

}  // namespace settings
