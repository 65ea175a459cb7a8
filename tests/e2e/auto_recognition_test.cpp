// The hidden auto-recognition switch: it ends the worker at once and starts one only when none runs.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "support/driver.h"
#include "support/players.h"
#include "support/program_test.h"

namespace e2e {
namespace {

using namespace mainwin;

class AutoRecognition : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    settings_store::Write("BFQ", "1");
  }

  // A click on the switch, as the mouse gives it.
  void ClickSwitch() {
    HWND control = Program().Control(选择框1);
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }

  void Settle() { ASSERT_TRUE(Program().Settle()); }

  size_t NavigationCount() { return Folder().BrowserCalls("LoadUrl").size(); }
};

TEST_F(AutoRecognition, OffEndsTheWorkerAtOnceAndOnStartsOneThatRemembers) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("First"));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 1; }, 8s));
  // The start-up left the switch off (no ZD before it), with its worker running.
  EXPECT_EQ(Program().SwitchState(选择框1), 0);

  ClickSwitch();  // on: the running worker goes on, no second one
  Settle();
  EXPECT_EQ(Program().SwitchState(选择框1), 1);
  EXPECT_TRUE(Program().IsControlVisible(自动获取标签));
  EXPECT_FALSE(Program().IsControlVisible(编辑框2));
  EXPECT_TRUE(Program().IsControlEnabled(组合框1));

  ClickSwitch();  // off
  Settle();
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("0"));
  EXPECT_FALSE(Program().IsControlVisible(自动获取标签));
  EXPECT_TRUE(Program().IsControlVisible(编辑框2));
  EXPECT_FALSE(Program().IsControlEnabled(组合框1));

  kugou.SetTitle(KuGouTitle("Second"));
  Sleep(3500);
  EXPECT_EQ(NavigationCount(), 1u);
  EXPECT_EQ(Program().Caption(标签1), "First");

  // On again while the remembered song plays: a new worker, and nothing to look up.
  kugou.SetTitle(KuGouTitle("First"));
  ClickSwitch();
  Settle();
  EXPECT_EQ(settings_store::Read("ZD"), std::optional<std::string>("1"));
  Sleep(3000);
  EXPECT_EQ(NavigationCount(), 1u);
  kugou.SetTitle(KuGouTitle("Third"));
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 2; }, 8s));
  EXPECT_EQ(Folder().BrowserCalls("LoadUrl").back().address,
            Widen(std::string(build_settings::kServiceBaseAddress) + "#Third"));
}

TEST_F(AutoRecognition, AThousandQuickTogglesLeaveAtMostOneWorker) {
  FakePlayerWindow kugou(kKuGouClass, KuGouTitle("Steady"));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 1; }, 8s));
  ClickSwitch();  // on
  ClickSwitch();  // off: no worker from here

  for (int toggle = 0; toggle < 1000; ++toggle) ClickSwitch();
  Settle();
  EXPECT_TRUE(Program().Running());
  EXPECT_EQ(Program().SwitchState(选择框1), 0);
  // Off again: no worker that a toggle started is left to look up a new song.
  kugou.SetTitle(KuGouTitle("Unheard"));
  Sleep(3000);
  EXPECT_EQ(NavigationCount(), 1u);

  // One more flip, with the remembered song back, turns it on: exactly one worker follows the
  // player again, so the next song is looked up once.
  kugou.SetTitle(KuGouTitle("Steady"));
  ClickSwitch();
  Settle();
  kugou.SetTitle(KuGouTitle("After"));
  ASSERT_TRUE(WaitUntil([&] { return NavigationCount() == 2; }, 8s));
  Sleep(1500);
  EXPECT_EQ(NavigationCount(), 2u);
  EXPECT_EQ(Folder().BrowserCalls("LoadUrl").back().address,
            Widen(std::string(build_settings::kServiceBaseAddress) + "#After"));
}

}  // namespace
}  // namespace e2e
