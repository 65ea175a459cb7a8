#include "browser/ecef.h"

#include <string>

#include "browser/browser_host_win.h"
#include "browser/pending_navigations_win.h"

namespace {

// The caller frees the address as soon as the call returns.
std::wstring CopyAddress(const wchar_t* address) { return address ? std::wstring(address) : std::wstring(); }

// Windows of our class, the parent's subclass and OLE's references to our site may outlive a
// FreeLibrary by the program, which ends the process right after it: keep our code mapped until then.
void KeepLoadedUntilProcessEnds() {
  HMODULE module;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&KeepLoadedUntilProcessEnds), &module);
}

}  // namespace

extern "C" int __stdcall BrowCreate(HWND parent, const wchar_t* startAddress) {
  try {
    std::wstring start = CopyAddress(startAddress);
    if (!IsWindow(parent) || GetWindowThreadProcessId(parent, nullptr) != GetCurrentThreadId()) return 0;
    if (ThePendingNavigations().HasHost()) return 0;
    KeepLoadedUntilProcessEnds();
    return BrowserHost::Create(parent, start) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

extern "C" int __stdcall LoadUrl(const wchar_t* address) {
  try {
    if (!ThePendingNavigations().HasHost()) return 0;
    return ThePendingNavigations().Add(CopyAddress(address)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

extern "C" int __stdcall Run() { return ThePendingNavigations().HasHost() ? 1 : 0; }
