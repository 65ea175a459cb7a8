// The commands of ECef.dll. The program binds them by name on first call; the names are
// undecorated and the convention is the standard Win32 one (the callee removes its arguments).
#pragma once

#include <windows.h>

extern "C" {
// Creates the browser inside parent, filling it, and shows startAddress. Call it on parent's thread.
// Returns 1 on success, 0 when parent is unusable or a browser already exists.
int __stdcall BrowCreate(HWND parent, const wchar_t* startAddress);

// From any thread: has the browser's own thread show address, after those of earlier calls.
// Returns 1 when queued, 0 when no browser exists (the call then does nothing).
int __stdcall LoadUrl(const wchar_t* address);

// The program's own message loop drives the browser, so there is nothing to run: returns at once,
// 1 when a browser exists, else 0.
int __stdcall Run();
}

using BrowCreateCommand = int(__stdcall*)(HWND, const wchar_t*);
using LoadUrlCommand = int(__stdcall*)(const wchar_t*);
using RunCommand = int(__stdcall*)();
