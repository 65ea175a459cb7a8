/*
 * Reads and writes the settings key with the ANSI registry calls; each call opens its own key,
 * closed by UniqueRegKey.
 */
#include "app/settings.h"

#include <windows.h>

#include <vector>

#include "platform/scoped_win.h"

namespace settings {
namespace {

UniqueRegKey OpenForReading() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  return UniqueRegKey(key);
}

}  // namespace

bool ValueExists(const char* name) {
  UniqueRegKey key = OpenForReading();
  return key && RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string ReadText(const char* name, const std::string& fallback) {
  UniqueRegKey key = OpenForReading();
  if (!key) return fallback;
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer, learning type and byte size; any non-text type returns the
  // fallback.
  if (RegQueryValueExA(key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return fallback;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return fallback;
  // One byte past the reported size stays zero: a value stored as the single byte "1" gives size 1
  // and a 2-byte buffer.
  std::vector<char> buffer(size + 1, '\0');
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  // Up to the first zero byte: a stored value may or may not carry its terminator.
  return std::string(buffer.data());
}

void WriteText(const char* name, const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  UniqueRegKey owner(key);
  // Size counts the terminating zero, so "1" is stored as 2 bytes; the call's result is not
  // checked.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

}  // namespace settings
