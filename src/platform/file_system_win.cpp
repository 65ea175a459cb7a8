#include "platform/file_system.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scoped_win.h"
#include "platform/text_conversion.h"

namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";

bool IsSeparator(wchar_t character) { return character == L'\\' || character == L'/'; }

bool EndsWithSeparator(std::wstring_view path) { return !path.empty() && IsSeparator(path.back()); }

std::wstring WithTrailingSeparator(std::wstring path) {
  if (!EndsWithSeparator(path)) path += L'\\';
  return path;
}

// The path made absolute and normalised once, in the extended-length form: no MAX_PATH limit,
// and the names appended to it later are taken exactly as they are (a listed name such as "...."
// is not trimmed). A trailing separator goes, unless the path is a drive's root.
std::wstring ExtendedPath(const std::wstring& path) {
  if (path.starts_with(kExtendedPrefix) || path.starts_with(kDevicePrefix)) return path;
  std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  while (full.size() > 3 && EndsWithSeparator(full)) full.pop_back();
  if (full.starts_with(L"\\\\")) return kExtendedUncPrefix + full.substr(2);
  return kExtendedPrefix + full;
}

// Where "server\share" that begins at `start` ends.
size_t ServerAndShareEnd(std::wstring_view path, size_t start) {
  const size_t serverEnd = path.find_first_of(L"\\/", start);
  if (serverEnd == std::wstring_view::npos) return path.size();
  return std::min(path.find_first_of(L"\\/", serverEnd + 1), path.size());
}

// Where the names of a path begin: after "\\server\share", "X:\", "X:" or "\"; 0 for a path
// relative to the current folder.
size_t RootLength(std::wstring_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return ServerAndShareEnd(path, 2);
  if (path.size() >= 2 && path[1] == L':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// The same for an absolute path in the extended-length form: "\\?\UNC\server\share" or "\\?\X:\".
size_t ExtendedRootLength(std::wstring_view path) {
  if (path.starts_with(kExtendedUncPrefix)) return ServerAndShareEnd(path, std::size(kExtendedUncPrefix) - 1);
  return std::min(path.size(), std::size(kExtendedPrefix) - 1 + 3);
}

// ExtendedPath with every name kept exactly as written. GetFullPathNameW drops dots and blanks at
// the end of a name, which then names another entry ("foo." becomes "foo"), so here it makes only
// the root absolute; the names after it are joined as they stand, except that "." is dropped,
// ".." goes up one name and a run of separators counts as one.
std::wstring ExtendedPathKeepingNames(const std::wstring& path) {
  if (path.starts_with(kExtendedPrefix) || path.starts_with(kDevicePrefix)) return path;
  const size_t rootLength = RootLength(path);
  std::wstring result = ExtendedPath(rootLength == 0 ? std::wstring(L".") : path.substr(0, rootLength));
  const size_t top = ExtendedRootLength(result);
  size_t nameStart = rootLength;
  while (nameStart < path.size()) {
    const size_t nameEnd = std::min(path.find_first_of(L"\\/", nameStart), path.size());
    const std::wstring_view name = std::wstring_view(path).substr(nameStart, nameEnd - nameStart);
    nameStart = nameEnd + 1;
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      result.resize(std::max(top, std::min(result.find_last_of(L'\\'), result.size())));
      continue;
    }
    if (!EndsWithSeparator(result)) result += L'\\';
    result += name;
  }
  return result;
}

bool SearchFinds(const std::wstring& path) {
  // Windows never finds a name ending in a separator; say so here too, whatever the host.
  if (path.empty() || EndsWithSeparator(path)) return false;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle search(FindFirstFileW(ExtendedPath(path).c_str(), &data));
  return search.Valid();
}

bool IsDotEntry(const wchar_t* name) {
  return (name[0] == L'.' && name[1] == L'\0') || (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

struct FolderEntry {
  std::wstring path;
  DWORD attributes;
};

// The listing is taken whole before anything is deleted, so that no search handle stays open
// while entries go and the open handles do not grow with the depth of the tree.
std::vector<FolderEntry> ListFolder(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  const std::wstring prefix = WithTrailingSeparator(folder);
  WIN32_FIND_DATAW data;
  const UniqueFindHandle search(FindFirstFileW((prefix + L"*").c_str(), &data));
  if (!search.Valid()) return entries;
  do {
    if (!IsDotEntry(data.cFileName)) {
      entries.push_back({prefix + data.cFileName, data.dwFileAttributes});
    }
  } while (FindNextFileW(search.Get(), &data));
  return entries;
}

// A link is removed as itself: RemoveDirectoryW and DeleteFileW act on the link, never on
// what it points at.
void RemoveLink(const std::wstring& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    RemoveDirectoryW(path.c_str());
  } else {
    DeleteFileW(path.c_str());
  }
}

void DeleteFolderContents(const std::wstring& folder) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      RemoveLink(entry.path, entry.attributes);
    } else if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      DeleteFolderContents(entry.path);
      RemoveDirectoryW(entry.path.c_str());
    } else {
      DeleteFileW(entry.path.c_str());
    }
  }
}

// A folder path that the system gives in UTF-16, with "\" at its end, as ANSI text.
std::string AnsiFolderPath(std::wstring path) { return AnsiFromUtf16(WithTrailingSeparator(std::move(path))); }

}  // namespace

bool PathExists(const std::string& path) { return SearchFinds(Utf16FromAnsi(path)); }

void DeleteFileIfExists(const std::string& path) {
  const std::wstring widePath = Utf16FromAnsi(path);
  if (SearchFinds(widePath)) DeleteFileW(ExtendedPath(widePath).c_str());
}

bool IsLink(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(ExtendedPathKeepingNames(Utf16FromAnsi(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void DeleteFolderTree(const std::string& folder) {
  if (folder.empty()) return;
  const std::wstring root = ExtendedPathKeepingNames(Utf16FromAnsi(folder));
  const DWORD attributes = GetFileAttributesW(root.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    RemoveLink(root, attributes);
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  DeleteFolderContents(root);
  RemoveDirectoryW(root.c_str());
}

std::string FirstFileName(const std::string& folder) {
  if (folder.empty()) return {};
  WIN32_FIND_DATAW entry;
  const UniqueFindHandle search(
      FindFirstFileW((WithTrailingSeparator(ExtendedPath(Utf16FromAnsi(folder))) + L"*").c_str(), &entry));
  if (!search.Valid()) return {};
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return AnsiFromUtf16(entry.cFileName);
  } while (FindNextFileW(search.Get(), &entry));
  return {};
}

std::string TemporaryFolderPath() {
  std::wstring path(MAX_PATH + 1, L'\0');
  DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
  if (length > path.size()) {
    path.resize(length);
    length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
  }
  if (length == 0 || length > path.size()) return {};
  path.resize(length);
  return AnsiFolderPath(std::move(path));
}

std::string DocumentsFolderPath() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) || path[0] == L'\0') {
    return {};
  }
  return AnsiFolderPath(path);
}
