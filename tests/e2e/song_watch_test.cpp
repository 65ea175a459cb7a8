// The program's main job, end to end: it follows the chosen player and sends the browser to the
// lookup page of each new song, exactly once, also while a key submission waits for the service.
#include <windows.h>
#include <wininet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "support/driver.h"
#include "support/players.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

std::wstring LookupAddress(const std::string& song) {
  return Widen(std::string(build_settings::kServiceBaseAddress) + "#" + song);
}

// Makes the stand-in key service answer the next submission with its first bytes and then
// nothing, as a service that hangs would.
bool StallNextSubmission() {
  const std::string address =
      "http://127.0.0.1:" + std::to_string(build_settings::kServicePort) + "/stall-next-submission";
  HINTERNET session = InternetOpenA("e2e", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  HINTERNET reply = session ? InternetOpenUrlA(session, address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0) : nullptr;
  DWORD status = 0;
  DWORD size = sizeof status;
  const bool armed = reply &&
                     HttpQueryInfoA(reply, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
                     status == 200;
  if (reply) InternetCloseHandle(reply);
  if (session) InternetCloseHandle(session);
  return armed;
}

// True when the window's thread takes a message within the time: false while it waits on
// something else.
bool Answers(HWND window, UINT milliseconds) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
}

class SongWatch : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    RemovePlayerCacheFolderForTest();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    RemovePlayerCacheFolderForTest();
  }

  // Starts the program following `player` and waits until its start-up has finished.
  [[nodiscard]] ::testing::AssertionResult StartFollowing(const char* player) {
    settings_store::Write("BFQ", player);
    return Start();
  }

  std::vector<std::wstring> Navigations() {
    std::vector<std::wstring> addresses;
    for (const BrowserCall& call : Folder().BrowserCalls("LoadUrl")) addresses.push_back(call.address);
    return addresses;
  }

  bool WaitForNavigations(size_t count) {
    return WaitUntil([&] { return Navigations().size() >= count; }, 8s);
  }
};

TEST_F(SongWatch, FollowsKuGouAndLooksUpEachNewSongOnce) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Tune (Live)"));
  ASSERT_TRUE(StartFollowing("1"));
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Tune"));
  EXPECT_TRUE(WaitUntil([&] { return Program().Caption(标签1) == "Tune (Live)"; }));
  EXPECT_EQ(Program().Caption(标签2), "Tune ");

  kugou.SetTitle(KuGouTitle("\xC6\xDF\xC0\xEF\xCF\xE3"));  // "七里香"
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress("\xC6\xDF\xC0\xEF\xCF\xE3"));
  EXPECT_TRUE(WaitUntil([&] { return Program().Caption(标签1) == "\xC6\xDF\xC0\xEF\xCF\xE3"; }));

  // The same song over many passes: nothing more.
  Sleep(2500);
  EXPECT_EQ(Navigations().size(), 2u);
}

// A song that changes while the previous one is being looked up (during the 500 ms wait before a
// song with "(", or right after the navigation) is looked up at the next pass. The memory only
// ever holds songs that were looked up, so every song seen in 标签1 was looked up, exactly once.
TEST_F(SongWatch, LooksUpEverySongItRemembersExactlyOnceWhileSongsChangeQuickly) {
  constexpr int kSongs = 30;
  const auto songName = [](int number) { return "Song " + std::to_string(number); };
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle(songName(0) + " (Live)"));
  ASSERT_TRUE(StartFollowing("1"));
  ASSERT_TRUE(WaitForNavigations(1));

  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> showFor(300, 700);
  std::set<std::string> remembered;
  const auto noteMemory = [&] {
    const std::string caption = Program().Caption(标签1);
    if (!caption.empty()) remembered.insert(caption.substr(0, caption.find(" (")));
  };
  for (int number = 1; number <= kSongs; ++number) {
    kugou.SetTitle(KuGouTitle(songName(number) + " (Live)"));
    const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(showFor(random));
    while (std::chrono::steady_clock::now() < next) {
      noteMemory();
      Sleep(15);
    }
  }
  // The last song stays: it is looked up and remembered.
  EXPECT_TRUE(WaitUntil([&] {
    noteMemory();
    return remembered.count(songName(kSongs)) == 1;
  }));
  Sleep(1500);

  const std::vector<std::wstring> navigations = Navigations();
  std::map<std::string, int> lookups;
  int counted = 0;
  for (int number = 0; number <= kSongs; ++number) {
    const std::string song = songName(number);
    lookups[song] = static_cast<int>(std::count(navigations.begin(), navigations.end(), LookupAddress(song)));
    counted += lookups[song];
    EXPECT_LE(lookups[song], 1) << song;
  }
  EXPECT_EQ(counted, static_cast<int>(navigations.size())) << "a navigation went to no song shown";
  for (const std::string& song : remembered) EXPECT_EQ(lookups[song], 1) << song << " was remembered";
  EXPECT_EQ(lookups[songName(kSongs)], 1);
}

TEST_F(SongWatch, FollowsFanxingThroughItsCacheFolderAndRemovesIt) {
  ASSERT_TRUE(StartFollowing("2"));
  WriteCacheFile("Singer-Title(Live).mp3");
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Title"));
  EXPECT_TRUE(WaitUntil([&] { return Program().Caption(自动获取标签) == "Title"; }));
  EXPECT_TRUE(WaitUntil([&] { return !PlayerCacheFolderExists(); }));

  WriteCacheFile("Singer - Other Song.mp3");
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress("Other Song"));
  EXPECT_TRUE(WaitUntil([&] { return !PlayerCacheFolderExists(); }));

  // The same song again: the folder goes, the browser stays.
  WriteCacheFile("Singer - Other Song.mp3");
  EXPECT_TRUE(WaitUntil([&] { return !PlayerCacheFolderExists(); }));
  Sleep(1000);
  EXPECT_EQ(Navigations().size(), 2u);
}

TEST_F(SongWatch, RemovesAFanxingCacheLeftBeforeStartUp) {
  WriteCacheFile("Left - Behind.mp3");
  ASSERT_TRUE(StartFollowing("1"));
  EXPECT_FALSE(PlayerCacheFolderExists());
  EXPECT_TRUE(Navigations().empty());
}

TEST_F(SongWatch, FollowsNetEaseAndGoesToTheBarePageOnceWhenItCloses) {
  auto netease = std::make_unique<FakePlayerWindow>(kNetEaseClass, "Tune - Singer");
  ASSERT_TRUE(StartFollowing("3"));
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Tune "));
  EXPECT_TRUE(WaitUntil([&] { return Program().Caption(自动获取标签) == "Tune "; }));

  netease.reset();
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress(""));
  Sleep(1500);
  EXPECT_EQ(Navigations().size(), 2u);
}

TEST_F(SongWatch, FollowsThePlayerThatTheUserPicks) {
  FakePlayerWindow netease(kNetEaseClass, "Picked - Singer");
  ASSERT_TRUE(StartFollowing("1"));
  Sleep(1500);
  EXPECT_TRUE(Navigations().empty());

  // The user steps the selector down twice: Fanxing, then 网易云; each pick is confirmed.
  HWND selector = Program().Control(组合框EX1);
  for (int pick = 0; pick < 2; ++pick) {
    PostMessageA(selector, WM_KEYDOWN, VK_DOWN, 0);
    std::optional<MessageBoxInfo> box = Program().WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    PressMessageBoxButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
  }
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Picked "));
}

// The hidden button sets the selector's value from code: the worker follows that too.
TEST_F(SongWatch, FollowsKuGouOnceTheHiddenButtonSelectsIt) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Chosen"));
  ASSERT_TRUE(StartFollowing("3"));
  Sleep(1500);
  EXPECT_TRUE(Navigations().empty());

  PostMessageA(Program().Control(按钮2), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Chosen"));
}

// The submission waits for the service on the GUI thread, which meanwhile takes no other message;
// the worker goes on looking up new songs, and the reply box shows what came once the program's
// receive time-out (30 s) has passed, within the bound of 35 s on the whole read.
TEST_F(SongWatch, KeepsLookingUpSongsWhileASubmissionWaitsForAServiceThatHangs) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Before"));
  ASSERT_TRUE(StartFollowing("1"));
  ASSERT_TRUE(WaitForNavigations(1));
  ASSERT_TRUE(StallNextSubmission());

  PostMessageA(Program().Control(按钮EX3), BM_CLICK, 0, 0);
  const std::optional<MessageBoxInfo> confirmation = Program().WaitForMessageBox();
  ASSERT_TRUE(confirmation.has_value());
  PressMessageBoxButton(confirmation->window, IDYES);
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(confirmation->window); }));
  HWND main = Program().MainWindow();
  EXPECT_FALSE(Answers(main, 1000));

  kugou.SetTitle(KuGouTitle("During"));
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress("During"));
  EXPECT_FALSE(Answers(main, 500)) << "the submission was over before the song was looked up";

  const std::optional<MessageBoxInfo> reply = Program().WaitForMessageBox(40s);
  const auto waited = std::chrono::steady_clock::now() - sent;
  RecordProperty("reply_after_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->text, "\xCC\xE1\xBD\xBB\xB3\xC9\xB9\xA6");  // "提交成功", all that came
  EXPECT_GE(waited, 25s);
  EXPECT_LE(waited, 37s);
  PressMessageBoxButton(reply->window, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return Program().Caption(标签1) == "During"; }));
  EXPECT_EQ(Navigations().size(), 2u);
}

}  // namespace
}  // namespace e2e
