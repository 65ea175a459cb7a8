#include "watcher/cache_folder_removal.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/file_system.h"
#include "platform/scoped_win.h"

namespace {

// Leftovers of earlier runs that could not be deleted may hold a few tick names; past this many
// taken names in a row something else is wrong and the removal is not attempted.
constexpr int kScratchNameAttempts = 100;

// The GUI thread and the worker may both remove the folder at once. Overlapping runs get in each
// other's way: a run whose move fails still held the folder open for a moment, and the other
// run's delete then could not list it and left the whole folder under the temporary folder.
SRWLOCK removalLock = SRWLOCK_INIT;

std::string TickName(std::uint32_t tick) {
  // Written as a signed 32-bit number: past about 24.9 days of uptime it begins with "-".
  return std::to_string(static_cast<std::int32_t>(tick));
}

// Names the scratch folder by the tick count and creates it. A name that exists already is a
// leftover or someone else's folder; deleting it would take files that are not ours, so the next
// tick value is tried instead. Empty when no folder could be made.
std::optional<std::string> CreateScratchFolder() {
  const std::string temporaryFolder = TemporaryFolderPath();
  std::uint32_t tick = GetTickCount();
  for (int attempt = 0; attempt < kScratchNameAttempts; ++attempt, ++tick) {
    std::string scratch = temporaryFolder + TickName(tick);
    if (CreateDirectoryA(scratch.c_str(), nullptr)) return scratch;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return std::nullopt;
}

}  // namespace

bool RemovePlayerCacheFolder(const std::string& folder) {
  {
    const ScopedExclusiveLock lock(removalLock);
    if (IsLink(folder)) {
      // Whether a move takes a link or what it points at differs between systems; what it points
      // at is not ours to delete. Only the link goes, where the system lets it.
      DeleteFolderTree(folder);
    } else if (const std::optional<std::string> scratch = CreateScratchFolder()) {
      // The separator after the dots makes Windows keep "...." as the folder's name.
      CreateDirectoryA((*scratch + "\\....\\").c_str(), nullptr);
      MoveFileA(folder.c_str(), (*scratch + "\\....\\TemporaryFile").c_str());
      MoveFileA((*scratch + "\\....\\").c_str(), (*scratch + "\\TemporaryFile").c_str());
      DeleteFolderTree(*scratch);
    }
  }
  return !PathExists(folder);
}
