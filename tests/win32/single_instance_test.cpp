/*
 * Tests the process and window search helpers against pop-up windows of this process: the
 * top-level window snapshot, the visible-window search by process, title part and class part, the
 * process lookup by executable name, the main-window lookup with its -1 sentinel, the message box,
 * the single-instance event and window activation. The WindowSearch fixture puts each new window
 * at the top, so the newest is met first when windows are enumerated. The message box tests run a
 * second thread that polls for the box and posts a button click, since the box blocks the test
 * thread until answered.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

#include "platform/scoped_win.h"
#include "platform/window_class.h"

namespace {

// "丂" is 81 41 in GBK: its second byte reads like 'A'.
constexpr char kCharacterWithTrailA[] = "\x81\x41";

// Keeps what follows the last backslash; with no backslash, find_last_of gives npos, npos + 1
// wraps to 0, and the whole path comes back.
std::string OwnExecutableName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string full(path);
  return full.substr(full.find_last_of('\\') + 1);
}

// Folds only ASCII a to z and leaves every other byte, GBK bytes included, as it is.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

class WindowSearch : public ::testing::Test {
 protected:
  // Windows go first: a class that still has windows cannot be unregistered.
  void TearDown() override {
    windows_.clear();
    for (const std::string& className : classes_) UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
  }

  HWND Make(const std::string& className, const std::string& title, bool visible) {
    // A name goes into classes_ only when the registration call reports true, so TearDown
    // unregisters just those names.
    if (RegisterWindowClass({.name = className.c_str()})) classes_.push_back(className);
    // Pop-ups: Wine without a window manager takes seconds to hide or destroy a framed window.
    HWND window = CreateWindowExA(0, className.c_str(), title.c_str(), WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (visible) ShowWindow(window, SW_SHOWNOACTIVATE);
    // The newest window first in enumeration order, whatever the platform does on its own.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    windows_.emplace_back(window);
    return window;
  }

  std::vector<UniqueWindow> windows_;
  std::vector<std::string> classes_;
};

TEST_F(WindowSearch, SnapshotReplacesTheRecordsWithEveryTopLevelWindowInOrder) {
  // The class name runs past 49 bytes and the title past 255, so the snapshot's cuts show below:
  // 49 bytes of class, 255 of title.
  const std::string longClass = "VeltrinGuardClassWithAVeryLongNameThatRunsPastFortyNineBytes";
  HWND window = Make(longClass, std::string(300, 't'), /*visible=*/false);

  // One stale record beforehand shows that the snapshot replaces the vector's contents, and the
  // count must then equal the new size.
  std::vector<TopLevelWindowRecord> records(1);
  records[0].windowTitle = "left over";
  const int count = SnapshotTopLevelWindows(records);
  ASSERT_EQ(count, static_cast<int>(records.size()));
  EXPECT_TRUE(std::none_of(records.begin(), records.end(),
                           [](const TopLevelWindowRecord& record) { return record.windowTitle == "left over"; }));

  // Other programs' windows may change places meanwhile; this process's windows stay put.
  std::vector<HWND> enumerated;
  // Only this process's windows are gathered, since they keep their relative order between this
  // enumeration and the snapshots.
  EnumWindows(
      [](HWND each, LPARAM list) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(each, &owner);
        if (owner == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(list)->push_back(each);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enumerated));
  const auto ownWindows = [](const std::vector<TopLevelWindowRecord>& snapshot) {
    std::vector<HWND> own;
    for (const TopLevelWindowRecord& record : snapshot) {
      if (record.processId == GetCurrentProcessId()) own.push_back(record.windowHandle);
    }
    return own;
  };
  EXPECT_EQ(ownWindows(records), enumerated);
  // The next snapshot holds nothing of this one.
  std::vector<TopLevelWindowRecord> next;
  SnapshotTopLevelWindows(next);
  EXPECT_EQ(ownWindows(next), enumerated);

  // Windows made earlier by this process may still lie above it.
  auto found = std::find_if(records.begin(), records.end(),
                            [&](const TopLevelWindowRecord& record) { return record.windowHandle == window; });
  ASSERT_NE(found, records.end());
  const TopLevelWindowRecord& mine = *found;
  EXPECT_EQ(mine.processId, GetCurrentProcessId());
  EXPECT_EQ(mine.threadId, GetCurrentThreadId());
  EXPECT_EQ(mine.windowTitle, std::string(255, 't'));
  EXPECT_EQ(mine.windowClassName, longClass.substr(0, 49));
}

TEST_F(WindowSearch, FindsTheFirstVisibleWindowOfTheProcessAfterHiddenOnes) {
  const std::string className = "VeltrinGuardVisibility";
  HWND visible = Make(className, "visible", /*visible=*/true);
  HWND hidden = Make(className, "hidden", /*visible=*/false);
  const DWORD self = GetCurrentProcessId();

  // hidden was made later and so lies above visible; the search passes over it and returns
  // visible.
  EXPECT_EQ(FindVisibleWindowOfProcess(self, std::nullopt, className), visible);
  ShowWindow(visible, SW_HIDE);
  EXPECT_EQ(FindVisibleWindowOfProcess(self, std::nullopt, className), nullptr);
  // Visibility counts as it is at the search.
  ShowWindow(hidden, SW_SHOWNOACTIVATE);
  EXPECT_EQ(FindVisibleWindowOfProcess(self, std::nullopt, className), hidden);
  // A different process id finds none of these windows, even though they match on class and
  // visibility.
  EXPECT_EQ(FindVisibleWindowOfProcess(self + 4, std::nullopt, className), nullptr);
}

TEST_F(WindowSearch, TitleAndClassPartsIgnoreAsciiCaseAndMatchAtCharacterStartsOnly) {
  HWND alpha = Make("VeltrinGuardAlpha", "Alpha Window", /*visible=*/true);
  HWND twoByte = Make("VeltrinGuardTwoByte", std::string(kCharacterWithTrailA) + "b", /*visible=*/true);
  HWND untitled = Make("VeltrinGuardUntitled", "", /*visible=*/true);
  struct Case {
    std::optional<std::string> titlePart;
    std::string classPart;
    HWND expected;
  };
  // Class parts ignore case, and an empty title part still needs a non-empty title, while nullopt
  // skips the title test. In the two-byte title, "B" matches the lone b, but "a" would match only
  // the trail byte of the two-byte character and "\x81\x61" only an ASCII-folded copy of that
  // character, so both find nothing.
  const Case cases[] = {
      {"ALPHA WINDOW", "veltringuardalpha", alpha}, {"", "VeltrinGuardAlpha", alpha},
      {"", "VeltrinGuardUntitled", nullptr},        {std::nullopt, "VeltrinGuardUntitled", untitled},
      {"B", "VeltrinGuardTwoByte", twoByte},        {"a", "VeltrinGuardTwoByte", nullptr},
      {"\x81\x61", "VeltrinGuardTwoByte", nullptr}, {kCharacterWithTrailA, "VeltrinGuardTwoByte", twoByte},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindVisibleWindowOfProcess(GetCurrentProcessId(), c.titlePart, c.classPart), c.expected)
        << (c.titlePart ? *c.titlePart : "(no title part)") << " / " << c.classPart;
  }
}

TEST_F(WindowSearch, FindsProcessesByExecutableNameWithAsciiCaseFoldedOrNot) {
  const std::string name = OwnExecutableName();
  // Were the upper-cased name equal to the name, the case-sensitive miss below would prove
  // nothing.
  ASSERT_NE(UpperCase(name), name);
  EXPECT_EQ(FindProcessIdByName(name), GetCurrentProcessId());
  EXPECT_EQ(FindProcessIdByName(UpperCase(name)), GetCurrentProcessId());
  EXPECT_EQ(FindProcessIdByName(name, /*caseSensitive=*/true), GetCurrentProcessId());
  EXPECT_EQ(FindProcessIdByName(UpperCase(name), /*caseSensitive=*/true), 0u);
  EXPECT_EQ(FindProcessIdByName("veltrin-no-such-program.exe"), 0u);
}

TEST_F(WindowSearch, MainWindowOfAProcessNameIsMinusOneWithoutSuchAProcess) {
  EXPECT_EQ(FindMainWindowOfProcessName("veltrin-no-such-program.exe"), NoSuchProcessWindow());
  // The sentinel is the handle value -1, kept apart from nullptr, which means the process exists
  // but shows no visible window.
  EXPECT_EQ(NoSuchProcessWindow(), reinterpret_cast<HWND>(static_cast<INT_PTR>(-1)));
  HWND visible = Make("VeltrinGuardMain", "main", /*visible=*/true);
  EXPECT_EQ(FindMainWindowOfProcessName(UpperCase(OwnExecutableName())), visible);
  ShowWindow(visible, SW_HIDE);
  EXPECT_EQ(FindMainWindowOfProcessName(OwnExecutableName()), nullptr);
}

// What the answering thread saw of the box; shown stays false when no box appeared within its
// polling time.
struct SeenBox {
  bool shown = false;
  HWND owner = nullptr;
  std::string title;
};

// Takes the first top-level window of this process with the dialog class "#32770", which message
// boxes use; the 16-byte buffer holds that name, and returning FALSE stops the enumeration at the
// first hit.
HWND FindOwnMessageBox() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || std::string(className) != "#32770") return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Answers the next message box of this process with `button`, from another thread, and notes what
// the box looked like.
std::thread AnswerNextMessageBox(int button, SeenBox& seen) {
  return std::thread([button, &seen] {
    HWND box = nullptr;
    // Polls up to 1000 times at 10 ms, about ten seconds, since the box appears only once the test
    // thread is inside the blocking call.
    for (int tries = 0; tries < 1000 && !box; ++tries) {
      Sleep(10);
      box = FindOwnMessageBox();
    }
    if (!box) return;
    seen.shown = true;
    seen.owner = GetWindow(box, GW_OWNER);
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    seen.title = title;
    // A click of the given button ends the box, so the blocking call on the test thread returns.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  });
}

TEST_F(WindowSearch, MessageBoxGivesTheButtonMinusOneOwnedByTheProcesssVisibleWindowUnlessGivenOne) {
  HWND visible = Make("VeltrinGuardOwner", "owner", /*visible=*/true);

  SeenBox looked;
  std::thread answerer = AnswerNextMessageBox(IDOK, looked);
  // The result is the button minus one: IDOK is 1, so 0, and with no owner given, the process's
  // visible window owns the box.
  EXPECT_EQ(ShowMessageBoxForProcess("text"), 0);
  answerer.join();
  ASSERT_TRUE(looked.shown);
  EXPECT_EQ(looked.owner, visible);
  EXPECT_EQ(looked.title, kDefaultProcessMessageTitle);

  SeenBox unowned;
  answerer = AnswerNextMessageBox(IDNO, unowned);
  // IDNO is 7, so 6; an explicit nullptr owner leaves the box unowned although a visible window of
  // the process exists.
  EXPECT_EQ(ShowMessageBoxForProcess("text", MB_YESNO, "title", nullptr), 6);
  answerer.join();
  ASSERT_TRUE(unowned.shown);
  EXPECT_EQ(unowned.owner, nullptr);
  EXPECT_EQ(unowned.title, "title");
}

TEST(SingleInstance, FirstStartCreatesTheEventUnderTheNameAsGiven) {
  const std::string name = "VeltrinGuardTest-" + std::to_string(GetCurrentProcessId());
  EnsureSingleInstance(name);
  // Kernel object names are case-sensitive, so opening under the exact name succeeds and under the
  // upper-cased one fails.
  UniqueHandle event(OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str()));
  EXPECT_TRUE(event);
  UniqueHandle otherCase(OpenEventA(EVENT_ALL_ACCESS, FALSE, UpperCase(name).c_str()));
  EXPECT_FALSE(otherCase);
}

TEST(SingleInstance, AnObjectOfAnotherKindUnderTheNameCountsAsNoOtherCopy) {
  const std::string name = "VeltrinGuardMutex-" + std::to_string(GetCurrentProcessId());
  UniqueHandle mutex(CreateMutexA(nullptr, FALSE, name.c_str()));
  ASSERT_TRUE(mutex);
  // Returns: the open fails on the mutex, and the program goes on.
  EnsureSingleInstance(name, /*showNotice=*/true);
  SUCCEED();
}

TEST_F(WindowSearch, ActivateWindowRestoresAndPlacesAmongTheTopmostOnlyWhenAsked) {
  HWND window = Make("VeltrinGuardActivate", "activate", /*visible=*/true);
  ShowWindow(window, SW_MINIMIZE);
  // From minimized, asking for topmost restores the window and sets WS_EX_TOPMOST; the plain call
  // after it clears that style again.
  ActivateWindow(window, /*makeTopmost=*/true);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  ActivateWindow(window);
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The -1 sentinel and a null handle are passed only to show that the calls return.
  ActivateWindow(NoSuchProcessWindow());
  ActivateWindow(nullptr);
}

}  // namespace
