// The folder of the running test program, with its trailing separator: files built beside it are
// found from there.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring TestProgramFolder() {
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  path.resize(path.find_last_of(L"\\/") + 1);
  return path;
}
