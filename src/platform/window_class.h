// Registration of the window classes that this program's windows (and its tests' windows) use.
#pragma once

#include <windows.h>

struct WindowClassSettings {
  const char* name = nullptr;
  WNDPROC procedure = DefWindowProcA;
  UINT style = 0;
  // Bytes of window data (GetWindowLongPtr) that each window of the class carries.
  int extraBytes = 0;
  // A system cursor (IDC_...); none lets each window set its own.
  LPCSTR cursor = nullptr;
};

// Registers a class of the executable's module. False when it is not registered, for example
// because the process has registered that name already.
bool RegisterWindowClass(const WindowClassSettings& settings);
