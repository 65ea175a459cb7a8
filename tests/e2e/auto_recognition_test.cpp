// The hidden auto-recognition switch: it ends the worker at once and starts one only when none runs.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "support/driver.h"
#include "support/players.h"

namespace e2e {
namespace {

using namespace mainwin;

int ThreadCount(DWORD processId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == processId) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

class AutoRecognition : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_store::Clear();
    settings_store::Write("BFQ", "1");
  }

  void Start() {
    program_ = std::make_unique<RunningProgram>(folder_);
    ASSERT_NE(program_->MainWindow(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return settings_store::Read("ZD") == "1"; }));
  }

  // A click on the switch, as the mouse gives it.
  void ClickSwitch() {
    HWND control = program_->Control(选择框1);
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }

  // Waits until the GUI thread has handled everything posted to it so far: a harmless posted
  // marker (the text limit of the unused edit box 编辑框1) comes out of the queue after them.
  void Settle() {
    static WPARAM marker = 1000;
    HWND probe = program_->Control(编辑框1);
    PostMessageA(probe, EM_SETLIMITTEXT, ++marker, 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
          DWORD_PTR limit = 0;
          SendMessageTimeoutA(probe, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
          return limit == marker;
        },
        30s));
  }

  size_t NavigationCount() { return folder_.BrowserCalls("LoadUrl").size(); }

  ProgramFolder folder_;
  std::unique_ptr<RunningProgram> program_;
};

TEST_F(AutoRecognition, OffEndsTheWorkerAtOnceAndOnStartsOneThatRemembers) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("First"));
  Start();
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 1; }, 8s));
  // The start-up left the switch off (no ZD before it), with its worker running.
  EXPECT_EQ(program_->SwitchState(选择框1), 0);

  ClickSwitch();  // on: the running worker goes on, no second one
  Settle();
  EXPECT_EQ(program_->SwitchState(选择框1), 1);
  EXPECT_TRUE(program_->IsControlVisible(自动获取标签));
  EXPECT_FALSE(program_->IsControlVisible(编辑框2));
  EXPECT_TRUE(program_->IsControlEnabled(组合框1));

  ClickSwitch();  // off
  Settle();
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("0"));
  EXPECT_FALSE(program_->IsControlVisible(自动获取标签));
  EXPECT_TRUE(program_->IsControlVisible(编辑框2));
  EXPECT_FALSE(program_->IsControlEnabled(组合框1));

  kugou.SetTitle(KuGouTitle("Second"));
  Sleep(3500);
  EXPECT_EQ(NavigationCount(), 1u);
  EXPECT_EQ(program_->Caption(标签1), "First");

  // On again while the remembered song plays: a new worker, and nothing to look up.
  kugou.SetTitle(KuGouTitle("First"));
  ClickSwitch();
  Settle();
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("1"));
  Sleep(3000);
  EXPECT_EQ(NavigationCount(), 1u);
  kugou.SetTitle(KuGouTitle("Third"));
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 2; }, 8s));
  EXPECT_EQ(folder_.BrowserCalls("LoadUrl").back().address,
            Widen(std::string(build_settings::kServiceBaseAddress) + "#Third"));
}

TEST_F(AutoRecognition, AThousandQuickTogglesLeaveAtMostOneWorker) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Steady"));
  Start();
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 1; }, 8s));
  ClickSwitch();  // on
  ClickSwitch();  // off: no worker from here
  Settle();
  const int withoutWorker = ThreadCount(program_->ProcessId());
  ASSERT_GT(withoutWorker, 0);

  int most = 0;
  for (int toggle = 0; toggle < 1000; ++toggle) {
    ClickSwitch();
    if (toggle % 10 == 0) most = std::max(most, ThreadCount(program_->ProcessId()));
  }
  Settle();
  most = std::max(most, ThreadCount(program_->ProcessId()));
  // Wine may add a thread of its own now and then; the worker is the one that counts.
  EXPECT_LE(most, withoutWorker + 1);
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(program_->SwitchState(选择框1), 0);

  // One more flip turns it on: exactly one worker follows the player again.
  ClickSwitch();
  Settle();
  kugou.SetTitle(KuGouTitle("After"));
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 2; }, 8s));
  Sleep(1500);
  EXPECT_EQ(NavigationCount(), 2u);
}

}  // namespace
}  // namespace e2e
