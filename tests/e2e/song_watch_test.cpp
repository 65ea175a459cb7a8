// The program's main job, end to end: it follows the chosen player and sends the browser to the
// lookup page of each new song, exactly once.
#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "support/driver.h"
#include "support/players.h"

namespace e2e {
namespace {

using namespace mainwin;

std::wstring LookupAddress(const std::string& song) {
  return Widen(std::string(build_settings::kServiceBaseAddress) + "#" + song);
}

class SongWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_store::Clear();
    RemovePlayerCacheFolderForTest();
  }
  void TearDown() override { RemovePlayerCacheFolderForTest(); }

  // Starts the program following `player` and waits until its start-up has finished.
  void Start(const char* player) {
    settings_store::Write("BFQ", player);
    program_ = std::make_unique<RunningProgram>(folder_);
    ASSERT_NE(program_->MainWindow(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return folder_.BrowserCalls("Run").size() == 1; }));
  }

  std::vector<std::wstring> Navigations() {
    std::vector<std::wstring> addresses;
    for (const BrowserCall& call : folder_.BrowserCalls("LoadUrl")) addresses.push_back(call.address);
    return addresses;
  }

  bool WaitForNavigations(size_t count) {
    return WaitUntil([&] { return Navigations().size() >= count; }, 8s);
  }

  ProgramFolder folder_;
  std::unique_ptr<RunningProgram> program_;
};

TEST_F(SongWatch, FollowsKuGouAndLooksUpEachNewSongOnce) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Tune (Live)"));
  Start("1");
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Tune"));
  EXPECT_TRUE(WaitUntil([&] { return program_->Caption(标签1) == "Tune (Live)"; }));
  EXPECT_EQ(program_->Caption(标签2), "Tune ");

  kugou.SetTitle(KuGouTitle("\xC6\xDF\xC0\xEF\xCF\xE3"));  // "七里香"
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress("\xC6\xDF\xC0\xEF\xCF\xE3"));
  EXPECT_TRUE(WaitUntil([&] { return program_->Caption(标签1) == "\xC6\xDF\xC0\xEF\xCF\xE3"; }));

  // The same song over many passes: nothing more.
  Sleep(2500);
  EXPECT_EQ(Navigations().size(), 2u);
}

TEST_F(SongWatch, FollowsFanxingThroughItsCacheFolderAndRemovesIt) {
  Start("2");
  WriteCacheFile("Singer-Title(Live).mp3");
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Title"));
  EXPECT_TRUE(WaitUntil([&] { return program_->Caption(自动获取标签) == "Title"; }));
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
  Start("1");
  EXPECT_FALSE(PlayerCacheFolderExists());
  EXPECT_TRUE(Navigations().empty());
}

TEST_F(SongWatch, FollowsNetEaseAndGoesToTheBarePageOnceWhenItCloses) {
  auto netease = std::make_unique<FakePlayerWindow>(kNetEaseClass, "Tune - Singer");
  Start("3");
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Tune "));
  EXPECT_TRUE(WaitUntil([&] { return program_->Caption(自动获取标签) == "Tune "; }));

  netease.reset();
  ASSERT_TRUE(WaitForNavigations(2));
  EXPECT_EQ(Navigations()[1], LookupAddress(""));
  Sleep(1500);
  EXPECT_EQ(Navigations().size(), 2u);
}

TEST_F(SongWatch, FollowsThePlayerThatTheUserPicks) {
  FakePlayerWindow netease(kNetEaseClass, "Picked - Singer");
  Start("1");
  Sleep(1500);
  EXPECT_TRUE(Navigations().empty());

  // The user steps the selector down twice: Fanxing, then 网易云; each pick is confirmed.
  HWND selector = program_->Control(组合框EX1);
  for (int pick = 0; pick < 2; ++pick) {
    PostMessageA(selector, WM_KEYDOWN, VK_DOWN, 0);
    std::optional<MessageBoxInfo> box = program_->WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    PressMessageBoxButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
  }
  ASSERT_TRUE(WaitForNavigations(1));
  EXPECT_EQ(Navigations()[0], LookupAddress("Picked "));
}

}  // namespace
}  // namespace e2e
