// The embedded browser's commands in ECef.dll, bound on first call. Addresses are UTF-16 and
// only need to live for the duration of the call.
#pragma once

#include <windows.h>

namespace ecef {

void BrowCreate(HWND parent, const wchar_t* url);
// May be called from any thread.
void LoadUrl(const wchar_t* url);
void Run();

}  // namespace ecef
