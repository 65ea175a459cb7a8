#include "watcher/cache_folder_removal.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/scoped_win.h"
#include "unreachable_names.h"

namespace {

void MakeFolder(const std::string& path) { ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path; }

void MakeFile(const std::string& path, const std::string& content = "") {
  const UniqueFileHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.Valid()) << path;
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

std::string ReadWholeFile(const std::string& path) {
  const UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return "<unreadable>";
  char buffer[256];
  DWORD read = 0;
  if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) return "<unreadable>";
  return std::string(buffer, read);
}

// Every entry below root as a relative path, sorted: folders end in "\", links in "@" and are
// not entered.
std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> entries;
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = pending.back();
    pending.pop_back();
    WIN32_FIND_DATAA data;
    const UniqueFindHandle search(FindFirstFileA((root + "\\" + relative + "*").c_str(), &data));
    if (!search.Valid()) continue;
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        entries.push_back(relative + name + "@");
      } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        entries.push_back(relative + name + "\\");
        pending.push_back(relative + name + "\\");
      } else {
        entries.push_back(relative + name);
      }
    } while (FindNextFileA(search.Get(), &data));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool IsLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine maps its drives onto the Unix file system; this gives the Unix name of a path, or empty
// when not running under Wine.
std::string WineUnixPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(const WCHAR*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return {};
  wchar_t wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return {};
  char* name = unixFileName(wide);
  if (!name) return {};
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Wine starts Unix programs given by their Z: path.
bool RunUnixCommand(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  const UniqueHandle processHandle(process.hProcess);
  const UniqueHandle threadHandle(process.hThread);
  WaitForSingleObject(processHandle.Get(), 10000);
  return true;
}

bool WaitUntil(bool (*condition)(const std::string&), const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (condition(path)) return true;
    Sleep(10);
  }
  return false;
}

bool IsGone(const std::string& path) { return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; }

// A symbolic link to a folder. Windows makes it with CreateSymbolicLinkA (developer mode); Wine
// accepts that call but makes nothing, and shows a Unix symbolic link to a folder as a reparse
// point, so under Wine the link is made at the Unix level.
bool MakeFolderLink(const std::string& link, const std::string& target) {
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) && IsLink(link)) {
    return true;
  }
  const std::string unixTarget = WineUnixPath(target);
  const std::string unixLink = WineUnixPath(link);
  if (unixTarget.empty() || unixLink.empty()) return false;
  return RunUnixCommand("Z:\\bin\\ln -s \"" + unixTarget + "\" \"" + unixLink + "\"") && WaitUntil(IsLink, link);
}

// Wine cannot remove a Unix link through RemoveDirectoryA; the test then does it at the Unix level.
void RemoveFolderLink(const std::string& link) {
  if (RemoveDirectoryA(link.c_str())) return;
  const std::string unixLink = WineUnixPath(link);
  if (!unixLink.empty() && RunUnixCommand("Z:\\bin\\rm \"" + unixLink + "\"")) WaitUntil(IsGone, link);
}

std::vector<std::string> FilesOnly(const std::vector<std::string>& entries) {
  std::vector<std::string> files;
  for (const std::string& entry : entries) {
    if (entry.back() != '\\') files.push_back(entry);
  }
  return files;
}

// Each test works in a folder of its own, with the temporary folder redirected into it so that
// everything the removal leaves behind shows there. Layout: area\temp\ is the temporary folder,
// area\FXbanzou\Buffer the folder to remove, area\FXbanzou\Other a neighbour that must survive.
class CacheFolderRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area_ = TemporaryFolderPath() + "vltn-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(GetCurrentProcessId());
    MakeFolder(area_);
    MakeFolder(Temp());
    MakeFolder(area_ + "\\FXbanzou");
    MakeFolder(Neighbour());
    MakeFile(Neighbour() + "\\keep.mp3", "neighbour");
    char saved[MAX_PATH + 1] = {};
    if (GetEnvironmentVariableA("TMP", saved, sizeof saved) > 0) savedTmp_ = saved;
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", Temp().c_str()));
  }

  void TearDown() override {
    SetEnvironmentVariableA("TMP", savedTmp_.empty() ? nullptr : savedTmp_.c_str());
    for (const std::string& entry : ListTree(area_)) {
      if (entry.back() == '@') RemoveFolderLink(area_ + "\\" + entry.substr(0, entry.size() - 1));
    }
    DeleteFolderTree(area_);
    EXPECT_FALSE(PathExists(area_)) << "left behind: " << area_;
  }

  std::string Temp() const { return area_ + "\\temp"; }
  std::string Cache() const { return area_ + "\\FXbanzou\\Buffer"; }
  std::string Neighbour() const { return area_ + "\\FXbanzou\\Other"; }
  std::string Area() const { return area_; }

  void FillCache() {
    MakeFolder(Cache());
    MakeFile(Cache() + "\\Singer - Song.mp3", "song");
    MakeFile(Cache() + "\\.partial");
    MakeFolder(Cache() + "\\sub");
    MakeFolder(Cache() + "\\sub\\deeper");
    MakeFile(Cache() + "\\sub\\deeper\\other.mp3");
    MakeFolder(Cache() + "\\empty");
  }

  void ExpectNeighbourIntact() { EXPECT_EQ(ReadWholeFile(Neighbour() + "\\keep.mp3"), "neighbour"); }

  // A folder beside the cache, with files in it and below it, for a link to point at.
  std::string MakeOutsideFolder() {
    const std::string outside = area_ + "\\outside";
    MakeFolder(outside);
    MakeFile(outside + "\\precious.mp3", "precious");
    MakeFolder(outside + "\\sub");
    MakeFile(outside + "\\sub\\also.mp3", "also");
    return outside;
  }

  void ExpectOutsideWhole(const std::string& outside) {
    EXPECT_EQ(ReadWholeFile(outside + "\\precious.mp3"), "precious");
    EXPECT_EQ(ReadWholeFile(outside + "\\sub\\also.mp3"), "also");
  }

 private:
  std::string area_;
  std::string savedTmp_;
};

TEST_F(CacheFolderRemovalTest, RemovesTheFolderAndLeavesNothingInTheTemporaryFolder) {
  // PlayerCacheFolder ends in a separator; both forms must move the folder away.
  for (const std::string suffix : {"", "\\"}) {
    SCOPED_TRACE("path ends in \"" + suffix + "\"");
    FillCache();

    EXPECT_TRUE(RemovePlayerCacheFolder(Cache() + suffix));

    EXPECT_FALSE(PathExists(Cache()));
    EXPECT_TRUE(ListTree(Temp()).empty());
    ExpectNeighbourIntact();
  }
}

TEST_F(CacheFolderRemovalTest, EntriesThatTheAnsiFunctionsCannotReachLeaveNothingBehind) {
  for (const unreachable_names::Case& c : unreachable_names::Cases()) {
    SCOPED_TRACE(c.what);
    FillCache();
    ASSERT_TRUE(unreachable_names::MakeFileBelow(Cache(), c.relativeFile));

    EXPECT_TRUE(RemovePlayerCacheFolder(Cache() + "\\"));

    EXPECT_FALSE(PathExists(Cache()));
    EXPECT_TRUE(ListTree(Temp()).empty());
    ExpectNeighbourIntact();
    for (const std::string& entry : ListTree(Temp())) DeleteFolderTree(Temp() + "\\" + entry);
  }
}

TEST_F(CacheFolderRemovalTest, AMissingFolderLeavesNothingBehind) {
  for (const std::string suffix : {"", "\\"}) {
    SCOPED_TRACE("path ends in \"" + suffix + "\"");

    EXPECT_TRUE(RemovePlayerCacheFolder(Cache() + suffix));

    EXPECT_FALSE(PathExists(Cache()));
    EXPECT_TRUE(ListTree(Temp()).empty());
  }
}

TEST_F(CacheFolderRemovalTest, AFolderThatCannotBeMovedStaysAndOnlyTheSeparatorFormSaysGone) {
  // With no temporary folder there is no scratch folder to move into.
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", (Area() + "\\no-such-folder").c_str()));
  FillCache();
  const std::vector<std::string> before = ListTree(Cache());

  EXPECT_FALSE(RemovePlayerCacheFolder(Cache()));
  EXPECT_TRUE(RemovePlayerCacheFolder(Cache() + "\\"));

  EXPECT_EQ(ListTree(Cache()), before);
  EXPECT_EQ(ReadWholeFile(Cache() + "\\Singer - Song.mp3"), "song");
}

TEST_F(CacheFolderRemovalTest, AFileHeldOpenSurvivesInPlaceOrUnderTheScratchFolder) {
  FillCache();
  const std::string heldPath = Cache() + "\\playing.mp3";
  const UniqueFileHandle held(CreateFileA(heldPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held.Valid());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(held.Get(), "playing", 7, &written, nullptr));

  const bool gone = RemovePlayerCacheFolder(Cache());

  EXPECT_EQ(gone, !PathExists(Cache()));
  std::string survivor = heldPath;
  if (gone) {
    // Moved away: only the held file and the folders above it stay under the scratch folder.
    const std::vector<std::string> files = FilesOnly(ListTree(Temp()));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("\\playing.mp3"), std::string::npos) << files[0];
    survivor = Temp() + "\\" + files[0];
  } else {
    EXPECT_TRUE(ListTree(Temp()).empty());
  }
  EXPECT_EQ(ReadWholeFile(survivor), "playing");
  ExpectNeighbourIntact();
}

TEST_F(CacheFolderRemovalTest, NeverDeletesAFolderThatAlreadyHoldsTheTickName) {
  // Another program's folders under the temporary folder, named like the coming tick counts.
  // Past the first hundred taken names the removal gives up rather than search on.
  struct Case {
    std::uint32_t taken;
    bool removed;
  };
  for (const Case c : {Case{60, true}, Case{160, false}}) {
    SCOPED_TRACE(std::to_string(c.taken) + " names taken");
    // Only a call that starts within the first 60 taken names shows the case; a call that
    // a busy machine held up is tried again.
    bool startedAmongTakenNames = false;
    for (int attempt = 0; attempt < 3 && !startedAmongTakenNames; ++attempt) {
      FillCache();
      const std::uint32_t first = GetTickCount() + 1000;
      std::vector<std::string> theirs;
      for (std::uint32_t i = 0; i < c.taken; ++i) {
        theirs.push_back(std::to_string(static_cast<std::int32_t>(first + i)));
        MakeFolder(Temp() + "\\" + theirs.back());
        MakeFile(Temp() + "\\" + theirs.back() + "\\theirs.txt", theirs.back());
      }
      const std::vector<std::string> before = ListTree(Temp());
      while (static_cast<std::int32_t>(GetTickCount() - first) < 0) Sleep(1);

      RemovePlayerCacheFolder(Cache());

      startedAmongTakenNames = GetTickCount() - first < 60;
      if (startedAmongTakenNames) {
        EXPECT_EQ(ListTree(Temp()), before);
        EXPECT_EQ(PathExists(Cache()), !c.removed);
        for (const std::string& name : theirs) {
          EXPECT_EQ(ReadWholeFile(Temp() + "\\" + name + "\\theirs.txt"), name);
        }
      }
      for (const std::string& entry : ListTree(Temp())) DeleteFolderTree(Temp() + "\\" + entry);
      DeleteFolderTree(Cache());
    }
    EXPECT_TRUE(startedAmongTakenNames) << "the call never started among the taken names";
  }
}

TEST_F(CacheFolderRemovalTest, ALinkInsideTheFolderIsRemovedWithoutTouchingItsTarget) {
  const std::string outside = MakeOutsideFolder();
  FillCache();
  if (!MakeFolderLink(Cache() + "\\link", outside)) GTEST_SKIP() << "no folder links here";

  EXPECT_TRUE(RemovePlayerCacheFolder(Cache() + "\\"));

  ExpectOutsideWhole(outside);
  EXPECT_FALSE(PathExists(Cache()));
  // Windows removes the link itself; Wine cannot remove a Unix link with RemoveDirectoryA and
  // leaves it, with the folders above it, in the scratch folder. Nothing else may be left.
  for (const std::string& entry : ListTree(Temp())) {
    EXPECT_TRUE(entry.back() == '\\' || entry.ends_with("\\link@")) << entry;
  }
}

TEST_F(CacheFolderRemovalTest, ACacheFolderThatIsALinkIsNeverMovedAndWhatItPointsAtStaysWhole) {
  const std::string outside = MakeOutsideFolder();
  const std::vector<std::string> outsideBefore = ListTree(outside);
  if (!MakeFolderLink(Cache(), outside)) GTEST_SKIP() << "no folder links here";

  for (const std::string suffix : {"", "\\"}) {
    SCOPED_TRACE("path ends in \"" + suffix + "\"");

    const bool gone = RemovePlayerCacheFolder(Cache() + suffix);

    EXPECT_EQ(ListTree(outside), outsideBefore);
    ExpectOutsideWhole(outside);
    EXPECT_TRUE(ListTree(Temp()).empty());
    // Windows removes the link; Wine cannot remove a Unix link to a folder, and it stays in place.
    const bool linkGone = !PathExists(Cache());
    EXPECT_TRUE(linkGone || IsLink(Cache()));
    EXPECT_EQ(gone, suffix.empty() ? linkGone : true);
  }
  ExpectNeighbourIntact();
}

TEST_F(CacheFolderRemovalTest, DeleteFolderTreeHandedALinkRemovesOnlyTheLink) {
  const std::string outside = Area() + "\\outside";
  MakeFolder(outside);
  MakeFile(outside + "\\precious.mp3", "precious");
  if (!MakeFolderLink(Area() + "\\link", outside)) GTEST_SKIP() << "no folder links here";

  DeleteFolderTree(Area() + "\\link");

  EXPECT_EQ(ReadWholeFile(outside + "\\precious.mp3"), "precious");
}

TEST_F(CacheFolderRemovalTest, ThreadsRemovingTheSameFolderAtOnceLeaveNothingBehind) {
  // The GUI thread and the worker, let go together round after round.
  constexpr int kThreads = 2;
  constexpr int kRounds = 600;
  struct Remover {
    UniqueHandle go{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle done{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    int notGone = 0;
  };
  Remover removers[kThreads];
  std::vector<std::thread> threads;
  for (Remover& remover : removers) {
    threads.emplace_back([this, &remover = remover] {
      for (int round = 0; round < kRounds; ++round) {
        WaitForSingleObject(remover.go.Get(), INFINITE);
        if (!RemovePlayerCacheFolder(Cache())) ++remover.notGone;
        SetEvent(remover.done.Get());
      }
    });
  }
  std::vector<int> badRounds;
  for (int round = 0; round < kRounds; ++round) {
    MakeFolder(Cache());
    MakeFile(Cache() + "\\Singer - Song.mp3");
    for (Remover& remover : removers) SetEvent(remover.go.Get());
    for (Remover& remover : removers) WaitForSingleObject(remover.done.Get(), INFINITE);
    const std::vector<std::string> leftovers = ListTree(Temp());
    if (PathExists(Cache()) || !leftovers.empty()) {
      badRounds.push_back(round);
      DeleteFolderTree(Cache());
      for (const std::string& entry : leftovers) DeleteFolderTree(Temp() + "\\" + entry);
    }
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(badRounds, std::vector<int>{}) << "rounds that left the folder or scratch folders";
  for (const Remover& remover : removers) EXPECT_EQ(remover.notGone, 0);
  ExpectNeighbourIntact();
}

}  // namespace
