#include "browser/browser_emulation_win.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// IE11's edge mode, whatever document mode the page declares.
constexpr DWORD kNewestEngine = 11001;

// The file-name part of the executable's path; empty when the path cannot be read.
std::wstring HostFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // Truncated: long paths reach 32767 characters.
    if (path.size() > 32767) return {};
    path.resize(path.size() * 2);
  }
  return path.substr(path.find_last_of(L"\\/") + 1);
}

}  // namespace

void UseNewestBrowserEngine() {
  const std::wstring program = HostFileName();
  if (program.empty()) return;
  DWORD current = 0;
  DWORD size = sizeof current;
  if (RegGetValueW(HKEY_CURRENT_USER, kEmulationKey, program.c_str(), RRF_RT_REG_DWORD, nullptr, &current, &size) ==
          ERROR_SUCCESS &&
      current == kNewestEngine) {
    return;
  }
  RegSetKeyValueW(HKEY_CURRENT_USER, kEmulationKey, program.c_str(), REG_DWORD, &kNewestEngine, sizeof kNewestEngine);
}
