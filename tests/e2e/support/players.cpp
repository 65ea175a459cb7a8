/*
 * Stands in for the players: popup windows whose titles a test sets, and a cache folder under
 * Documents that every cache helper rebuilds through PlayerCacheFolder on each call.
 */
#include "support/players.h"

#include <shlobj.h>

#include "platform/window_class.h"

namespace e2e {

FakePlayerWindow::FakePlayerWindow(const char* className, const std::string& title) {
  RegisterWindowClass({.name = className});
  // A tool window that takes no activation, so the fake player does not take focus from the
  // program under test.
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, title.c_str(), WS_POPUP, 0, 0, 10, 10,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

FakePlayerWindow::~FakePlayerWindow() {
  if (window_) DestroyWindow(window_);
}

void FakePlayerWindow::SetTitle(const std::string& title) { SetWindowTextA(window_, title.c_str()); }

std::string KuGouTitle(const std::string& song) { return "Artist - " + song + kKuGouTitleTail + "2026"; }

std::string PlayerCacheFolder() {
  char documents[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  std::string folder = documents;
  // Keeps exactly one backslash between the Documents path and the subfolders, whether or not the
  // shell's path ends in one.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + "FXbanzou\\Buffer\\";
}

void WriteCacheFile(const std::string& name) {
  const std::string folder = PlayerCacheFolder();
  // CreateDirectoryA makes one level only, so the parent comes first: size minus 8 drops "Buffer\"
  // and the backslash before it.
  CreateDirectoryA(folder.substr(0, folder.size() - 8).c_str(), nullptr);  // ...\FXbanzou
  CreateDirectoryA(folder.c_str(), nullptr);
  HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "ID3", 3, &written, nullptr);
  CloseHandle(file);
}

bool PlayerCacheFolderExists() {
  std::string folder = PlayerCacheFolder();
  // The trailing backslash goes, so the folder itself is queried.
  folder.pop_back();
  return GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemovePlayerCacheFolderForTest() {
  std::string folder = PlayerCacheFolder();
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA((folder + entry.cFileName).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  folder.pop_back();
  RemoveDirectoryA(folder.c_str());
}

}  // namespace e2e
