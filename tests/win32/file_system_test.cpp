/*
 * Tests the platform file-system helpers against a real disk: existence checks, deleting a file or
 * a whole folder tree, reading a folder's first file name, and finding the temporary and documents
 * folders. Each test works in a folder of its own, made in SetUp below TemporaryFolderPath and
 * removed in TearDown by DeleteFolderTree, so those two helpers also carry the fixture. Names that
 * ANSI calls cannot reach, such as double-byte names ending in the backslash byte, paths past
 * MAX_PATH and names with trailing dots or blanks, are built with wide strings through the
 * unreachable_names helpers and checked with them too.
 */
#include "platform/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scoped_win.h"
#include "unreachable_names.h"

namespace {

// "缓存": a GBK name, as the cache files and a Chinese user's folders have.
constexpr char kGbkName[] = "\xBB\xBA\xB4\xE6";
// "文档淺": the second byte of 淺 (9C 5C) is the byte of a backslash.
constexpr char kNameEndingIn5C[] = "\xCE\xC4\xB5\xB5\x9C\x5C";

// Any file or folder whose attributes can be read counts; it is the independent check of what the
// helpers under test leave behind.
bool Present(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder of its own under the temporary folder for each test, removed afterwards. Paths in the
// tests are relative to it; a name ending in "\" is made as a folder, any other as a file.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep areas apart; CreateDirectoryA fails on an existing folder,
    // so a leftover from an earlier run fails the test instead of being reused.
    area_ = TemporaryFolderPath() + "vltn-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(area_.c_str(), nullptr)) << area_;
  }
  void TearDown() override {
    // A tree that DeleteFolderTree cannot remove shows up here, in whichever test made it.
    DeleteFolderTree(area_);
    EXPECT_FALSE(Present(area_)) << "left behind: " << area_;
  }

  std::string Path(const std::string& relative) const { return area_ + "\\" + relative; }

  void Make(const std::vector<std::string>& entries, DWORD fileAttributes = FILE_ATTRIBUTE_NORMAL) {
    for (const std::string& entry : entries) {
      if (entry.back() == '\\') {
        ASSERT_TRUE(CreateDirectoryA(Path(entry).c_str(), nullptr)) << entry;
      } else {
        // CREATE_NEW fails on an existing entry, so a name listed twice fails the assertion.
        const UniqueFileHandle file(
            CreateFileA(Path(entry).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, fileAttributes, nullptr));
        ASSERT_TRUE(file.Valid()) << entry;
      }
    }
  }

  void ExpectPresent(const std::vector<std::string>& entries, bool present) {
    for (const std::string& entry : entries) EXPECT_EQ(Present(Path(entry)), present) << entry;
  }

 private:
  std::string area_;
};

TEST_F(FileSystemTest, PathExistsSearchesForThePathExactlyAsGiven) {
  Make({"folder\\", "folder\\file.txt"});
  struct Case {
    std::string path;
    bool exists;
  };
  // The empty path is expected to be not found, and a wildcard counts as found when some entry
  // matches it.
  const Case cases[] = {
      {Path("folder"), true},
      {Path("folder\\file.txt"), true},
      {Path("folder\\"), false},  // a trailing separator is never found
      {Path("folder/"), false},
      {Path("folder\\file.txt\\"), false},
      {Path("missing"), false},
      {Path("missing\\file.txt"), false},
      {"", false},
      {Path("folder\\*.txt"), true},  // a search, so patterns match
      {Path("folder\\*.mp3"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
  }
}

TEST_F(FileSystemTest, PathExistsKnowsDoubleByteNamesAndPathsPastMaxPath) {
  ASSERT_TRUE(CreateDirectoryA(Path(kNameEndingIn5C).c_str(), nullptr));
  const std::string shortFolder(120, 'a');
  Make({shortFolder + "\\"});
  ASSERT_TRUE(unreachable_names::MakeFileBelow(Path(shortFolder), std::wstring(120, L'b') + L"\\song.mp3"));
  const std::string longFolder = shortFolder + "\\" + std::string(120, 'b');
  ASSERT_GT(Path(longFolder).size(), static_cast<size_t>(MAX_PATH));
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {Path(kNameEndingIn5C), true},
      {Path(kNameEndingIn5C) + "\\", false},
      {Path(longFolder + "\\song.mp3"), true},
      {Path(longFolder + "\\*.mp3"), true},
      {Path(longFolder + "\\missing.mp3"), false},
      {Path(longFolder + "\\"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
  }
}

TEST_F(FileSystemTest, DeleteFileIfExistsDeletesAFileButNeverAFolder) {
  Make({"vltn.exe.delete", "folder.delete\\", "folder.delete\\inside"});

  // Given a folder, the call must leave it and its content; given a missing path, it must do
  // nothing and not fail.
  DeleteFileIfExists(Path("vltn.exe.delete"));
  DeleteFileIfExists(Path("folder.delete"));
  DeleteFileIfExists(Path("missing.delete"));

  ExpectPresent({"vltn.exe.delete"}, false);
  ExpectPresent({"folder.delete\\", "folder.delete\\inside"}, true);
}

TEST_F(FileSystemTest, DeleteFolderTreeDeletesEverythingBelowAndTheFolder) {
  // Names beginning with "." go too, or they would keep their folders.
  Make({"root\\", "root\\a.txt", "root\\.dotted-file", "root\\empty\\", "root\\.dotted\\", "root\\.dotted\\b",
        "root\\sub\\", "root\\sub\\deeper\\", "root\\sub\\deeper\\c.mp3"});
  // Hidden and system attributes must not stop the deletion; the whole root is expected gone.
  Make({"root\\hidden-system"}, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

  DeleteFolderTree(Path("root"));

  ExpectPresent({"root"}, false);
}

TEST_F(FileSystemTest, DeleteFolderTreeTakesAFolderPathEndingInASeparator) {
  Make({"root\\", "root\\a.txt"});

  DeleteFolderTree(Path("root\\"));

  ExpectPresent({"root"}, false);
}

TEST_F(FileSystemTest, DeleteFolderTreeLeavesWhatItCannotDeleteAndTheFoldersAboveIt) {
  Make({"root\\", "root\\gone.txt", "root\\kept\\", "root\\kept\\deeper\\", "root\\kept\\deeper\\gone.mp3",
        "root\\held\\", "root\\gone\\", "root\\gone\\x"});
  Make({"root\\kept\\deeper\\read-only.mp3"}, FILE_ATTRIBUTE_READONLY);
  // Opened without FILE_SHARE_DELETE, so the file cannot be deleted while `held` lives, which
  // keeps "held" and root in place.
  const UniqueFileHandle held(CreateFileA(Path("root\\held\\in-use.mp3").c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held.Valid());

  DeleteFolderTree(Path("root"));

  // What could not be deleted keeps every folder above it, while its deletable siblings still go.
  ExpectPresent({"root\\kept\\deeper\\read-only.mp3", "root\\held\\in-use.mp3"}, true);
  ExpectPresent({"root\\gone.txt", "root\\kept\\deeper\\gone.mp3", "root\\gone"}, false);
  // Clearing read-only lets TearDown remove the leftovers; `held` is closed by then, as it goes
  // out of scope before TearDown runs.
  SetFileAttributesA(Path("root\\kept\\deeper\\read-only.mp3").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileSystemTest, DeleteFolderTreeLeavesAFileOrAMissingPathAlone) {
  Make({"file.mp3"});

  // A plain file, a missing path and the empty string must all leave the disk untouched.
  DeleteFolderTree(Path("file.mp3"));
  DeleteFolderTree(Path("missing"));
  DeleteFolderTree("");

  ExpectPresent({"file.mp3"}, true);
}

TEST_F(FileSystemTest, DeleteFolderTreeDeletesTheFolderNamedAsGivenNotItsTwinWithoutTrailingDotsOrBlanks) {
  // Windows' path rules drop dots and blanks at the end of a name, so "foo." would name "foo".
  struct Case {
    const char* what;
    std::wstring name;  // the folder to delete, beside its twin "foo"
    std::string given;  // the path handed in, below the case's own folder
    bool fromCurrentFolder;
  };
  const Case cases[] = {
      {"a trailing dot", L"foo.", "foo.", false},
      {"two trailing dots", L"foo..", "foo..", false},
      {"a trailing blank", L"foo ", "foo ", false},
      {"dots and blanks", L"foo. .", "foo. .", false},
      {"given with a separator after it", L"foo.", "foo.\\", false},
      {"given through \".\" and \"..\"", L"foo.", "sub\\..\\.\\foo.", false},
      {"given relative to the current folder", L"foo.", "foo.", true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a numbered folder, so a case that leaves something behind cannot disturb the
    // next.
    const std::string folder = Path("case" + std::to_string(++round));
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    // The twin "foo" holds a file; its survival shows that the dotted name was not folded into it.
    ASSERT_TRUE(unreachable_names::MakeFileBelow(folder, L"foo\\twin.txt"));
    ASSERT_TRUE(unreachable_names::MakeFileBelow(folder, c.name + L"\\deeper.\\gone.txt"));
    // Narrowing each wide character is enough here because every case name is plain ASCII.
    const std::string dotted(c.name.begin(), c.name.end());

    char savedFolder[MAX_PATH] = {};
    // The current folder is process-wide, so it is changed only for the relative case and restored
    // straight after the call, before any expectation can end the case.
    if (c.fromCurrentFolder) {
      ASSERT_TRUE(GetCurrentDirectoryA(sizeof savedFolder, savedFolder));
      ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    }
    DeleteFolderTree(c.fromCurrentFolder ? c.given : folder + "\\" + c.given);
    if (c.fromCurrentFolder) SetCurrentDirectoryA(savedFolder);

    EXPECT_FALSE(unreachable_names::Present(folder + "\\" + dotted));
    EXPECT_TRUE(unreachable_names::Present(folder + "\\foo\\twin.txt"));
  }
}

TEST_F(FileSystemTest, DeleteFolderTreeReachesNamesThatTheAnsiFunctionsCannot) {
  int round = 0;
  // Each case's root holds one file at its relative path; the whole root must be gone after the
  // call.
  for (const unreachable_names::Case& c : unreachable_names::Cases()) {
    SCOPED_TRACE(c.what);
    const std::string root = Path("root" + std::to_string(++round));
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    ASSERT_TRUE(unreachable_names::MakeFileBelow(root, c.relativeFile));

    DeleteFolderTree(root);

    EXPECT_FALSE(unreachable_names::Present(root));
  }
}

TEST_F(FileSystemTest, GbkNamesAreFoundAndDeleted) {
  const std::string folder = std::string(kGbkName) + "\\";
  // Creating the folder is the probe: if the file system refuses the name, the test is skipped,
  // not failed.
  if (!CreateDirectoryA(Path(folder).c_str(), nullptr)) {
    GTEST_SKIP() << "this file system cannot hold GBK names (on Wine: the host lacks the "
                    "zh_CN.UTF-8 locale)";
  }
  const std::string file = folder + kGbkName + ".mp3";
  Make({file});

  EXPECT_TRUE(PathExists(Path(kGbkName)));
  EXPECT_TRUE(PathExists(Path(file)));
  DeleteFolderTree(Path(kGbkName));
  ExpectPresent({folder}, false);
}

// The cache folder's first file is read wherever the folder lies: below a GBK name ending in the
// byte 5C and past MAX_PATH; sub-folders are passed over.
TEST_F(FileSystemTest, FirstFileNameReadsFoldersThatTheAnsiFunctionsCannot) {
  const struct {
    const char* what;
    std::wstring folder;  // below the test's area
  } cases[] = {
      {"a folder whose GBK name ends in the byte 5C", L"\x6DFA"},
      {"a folder past MAX_PATH", std::wstring(120, L'f') + L"\\" + std::wstring(120, L'g')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The area's own path without its trailing separator, as MakeFileBelow takes a folder and
    // joins below it.
    const std::string area = Path("").substr(0, Path("").size() - 1);
    ASSERT_TRUE(unreachable_names::MakeFileBelow(area, c.folder + L"\\Singer - Song.mp3"));
    ASSERT_TRUE(CreateDirectoryW((unreachable_names::Extended(area) + L"\\" + c.folder + L"\\sub").c_str(), nullptr));
    // Two bytes per UTF-16 unit, then cut to the length WideCharToMultiByte reports; on failure
    // that is 0 and the name is empty.
    std::string folder(c.folder.size() * 2, '\0');
    folder.resize(WideCharToMultiByte(CP_ACP, 0, c.folder.c_str(), static_cast<int>(c.folder.size()), folder.data(),
                                      static_cast<int>(folder.size()), nullptr, nullptr));
    EXPECT_EQ(FirstFileName(Path(folder)), "Singer - Song.mp3");
    EXPECT_EQ(FirstFileName(Path(folder) + "\\"), "Singer - Song.mp3");
    // A folder that does not exist gives the empty string.
    EXPECT_EQ(FirstFileName(Path(folder + "\\sub\\missing")), "");
  }
}

TEST_F(FileSystemTest, TemporaryFolderPathEndsInASeparatorEvenWhenTheSettingLacksOne) {
  for (const std::string name : {"temp", kNameEndingIn5C}) {
    Make({name + "\\"});
    char saved[MAX_PATH + 1] = {};
    const DWORD savedLength = GetEnvironmentVariableA("TMP", saved, sizeof saved);
    // TMP is set to the folder without a trailing separator, and the result is expected to add
    // one.
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", Path(name).c_str()));

    const std::string temporary = TemporaryFolderPath();

    // A null value removes TMP again when it was unset before, so the process is left as it was.
    SetEnvironmentVariableA("TMP", savedLength > 0 ? saved : nullptr);
    EXPECT_EQ(temporary, Path(name + "\\"));
  }
}

TEST_F(FileSystemTest, DocumentsFolderPathEndsInASeparatorAfterANameEndingInTheByte5C) {
  Make({std::string(kNameEndingIn5C) + "\\"});
  // The documents folder comes from the user's shell folders. For this process only, a key of
  // the test's own stands in for the current user's registry.
  const std::string standInPath = "Software\\Veltrin tests\\user " + std::to_string(GetCurrentProcessId());
  HKEY standIn = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, standInPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &standIn,
                            nullptr),
            ERROR_SUCCESS);
  const UniqueRegKey standInKey(standIn);
  const std::string documents = Path(kNameEndingIn5C);
  ASSERT_EQ(RegSetKeyValueA(standIn, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            "Personal", REG_SZ, documents.c_str(), static_cast<DWORD>(documents.size() + 1)),
            ERROR_SUCCESS);
  ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, standIn), ERROR_SUCCESS);

  const std::string path = DocumentsFolderPath();

  // The override is undone before deleting the key and before the expectation, so later tests read
  // the real user registry.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegDeleteTreeA(HKEY_CURRENT_USER, standInPath.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Veltrin tests");
  EXPECT_EQ(path, documents + "\\");
}

// No fixture: these are the real system folders, checked only for shape and existence.
TEST(SpecialFolders, AreExistingFoldersEndingInASeparator) {
  for (const std::string& folder : {TemporaryFolderPath(), DocumentsFolderPath()}) {
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\') << folder;
    // The separator is stripped first because PathExists never finds a path ending in one, as the
    // first test shows.
    EXPECT_TRUE(PathExists(folder.substr(0, folder.size() - 1))) << folder;
  }
}

}  // namespace
