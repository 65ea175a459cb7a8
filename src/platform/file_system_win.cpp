#include "platform/file_system.h"

#include <windows.h>
#include <shlobj.h>

#include <utility>
#include <vector>

#include "platform/scoped_win.h"

namespace {

bool EndsWithSeparator(const std::string& path) { return !path.empty() && (path.back() == '\\' || path.back() == '/'); }

std::string WithTrailingSeparator(std::string path) {
  if (!EndsWithSeparator(path)) path += '\\';
  return path;
}

bool IsDotEntry(const char* name) {
  return (name[0] == '.' && name[1] == '\0') || (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

struct FolderEntry {
  std::string path;
  DWORD attributes;
};

// The listing is taken whole before anything is deleted, so that no search handle stays open
// while entries go and the open handles do not grow with the depth of the tree.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  const std::string prefix = WithTrailingSeparator(folder);
  WIN32_FIND_DATAA data;
  const UniqueFindHandle search(FindFirstFileA((prefix + "*").c_str(), &data));
  if (!search.Valid()) return entries;
  do {
    if (!IsDotEntry(data.cFileName)) {
      entries.push_back({prefix + data.cFileName, data.dwFileAttributes});
    }
  } while (FindNextFileA(search.Get(), &data));
  return entries;
}

// A link is removed as itself: RemoveDirectoryA and DeleteFileA act on the link, never on
// what it points at.
void RemoveLink(const std::string& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    RemoveDirectoryA(path.c_str());
  } else {
    DeleteFileA(path.c_str());
  }
}

void DeleteFolderContents(const std::string& folder) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      RemoveLink(entry.path, entry.attributes);
    } else if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      DeleteFolderContents(entry.path);
      RemoveDirectoryA(entry.path.c_str());
    } else {
      DeleteFileA(entry.path.c_str());
    }
  }
}

}  // namespace

bool PathExists(const std::string& path) {
  // Windows never finds a name ending in a separator; say so here too, whatever the host.
  if (path.empty() || EndsWithSeparator(path)) return false;
  WIN32_FIND_DATAA data;
  const UniqueFindHandle search(FindFirstFileA(path.c_str(), &data));
  return search.Valid();
}

void DeleteFileIfExists(const std::string& path) {
  if (PathExists(path)) DeleteFileA(path.c_str());
}

void DeleteFolderTree(const std::string& folder) {
  if (folder.empty()) return;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    RemoveLink(folder, attributes);
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  DeleteFolderContents(folder);
  RemoveDirectoryA(folder.c_str());
}

std::string TemporaryFolderPath() {
  std::string path(MAX_PATH + 1, '\0');
  DWORD length = GetTempPathA(static_cast<DWORD>(path.size()), path.data());
  if (length > path.size()) {
    path.resize(length);
    length = GetTempPathA(static_cast<DWORD>(path.size()), path.data());
  }
  if (length == 0 || length > path.size()) return {};
  path.resize(length);
  return WithTrailingSeparator(std::move(path));
}

std::string DocumentsFolderPath() {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) || path[0] == '\0') {
    return {};
  }
  return WithTrailingSeparator(path);
}
