// Cache entries that the ANSI file functions cannot reach, made with the W functions: a GBK name
// whose second byte is 0x5C, names with no GBK form, a long name and a path past MAX_PATH.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/scoped_win.h"

namespace unreachable_names {

struct Case {
  const char* what;
  std::wstring relativeFile;  // below the folder that receives it; its folders are made first
};

inline std::vector<Case> Cases() {
  const std::wstring segment(60, L's');
  return {
      {"a folder whose GBK name ends in the byte 5C", L"\x6DFA\\song.mp3"},  // U+6DFA: GBK 9C 5C
      {"a Korean name", L"\xB178\xB798.mp3"},
      {"a name whose UTF-16 bytes are FF FE, with no GBK form", L"\xFEFF.mp3"},
      {"a 254-character name", std::wstring(250, L'n') + L".mp3"},
      {"a path over 260 characters", segment + L"\\" + segment + L"\\" + segment + L"\\" + segment + L"\\song.mp3"},
  };
}

// The extended-length form of an absolute ANSI path with an ASCII-only text.
inline std::wstring Extended(const std::string& absolute) {
  return L"\\\\?\\" + std::wstring(absolute.begin(), absolute.end());
}

// Makes the file, and the folders on its way, below `folder`.
inline bool MakeFileBelow(const std::string& folder, const std::wstring& relativeFile) {
  std::wstring path = Extended(folder);
  for (size_t start = 0, separator; (separator = relativeFile.find(L'\\', start)) != std::wstring::npos;
       start = separator + 1) {
    if (!CreateDirectoryW((path + L"\\" + relativeFile.substr(0, separator)).c_str(), nullptr)) return false;
  }
  const UniqueFileHandle file(CreateFileW((path + L"\\" + relativeFile).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid();
}

inline bool Present(const std::string& absolute) {
  return GetFileAttributesW(Extended(absolute).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace unreachable_names
