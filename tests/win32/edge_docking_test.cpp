// The docking step on a real window: where it moves it, that it leaves an unchanged rectangle
// alone, and that it allocates nothing.
#include "app/topmost_docking.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/scoped_win.h"
#include "platform/window_class.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of this test program; the docking step must add none.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr int kWidth = 373;
constexpr int kHeight = 498;
constexpr POINT kFarAway{700, 900};

int g_placeChanges = 0;

LRESULT CALLBACK CountingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) ++g_placeChanges;
  return DefWindowProcA(window, message, wParam, lParam);
}

class EdgeDockingStep : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowClass({.name = kClass, .procedure = CountingWindowProc});
    MakeWindow(0, WS_POPUP);
  }
  void MakeWindow(DWORD extendedStyle, DWORD style) {
    window_.Reset(CreateWindowExA(extendedStyle, kClass, "", style, 0, 200, kWidth, kHeight, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(window_);
    ShowWindow(window_.Get(), SW_SHOWNOACTIVATE);
    g_placeChanges = 0;
  }
  void TearDown() override {
    window_.Reset();
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
  }

  // One step with the cursor at `cursor`; the window's left and top afterwards.
  POINT Step(POINT cursor) {
    SetCursorPos(cursor.x, cursor.y);
    const long allocationsBefore = g_allocations;
    UpdateEdgeDocking(window_.Get());
    stepAllocations_ += g_allocations - allocationsBefore;
    RECT place{};
    GetWindowRect(window_.Get(), &place);
    return {place.left, place.top};
  }

  static constexpr char kClass[] = "VeltrinDockingTest";
  UniqueWindow window_;
  long stepAllocations_ = 0;
};

bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

TEST_F(EdgeDockingStep, HidesAndShowsAtTheLeftEdgeAndLeavesAnUnchangedPlaceAlone) {
  const long before = g_allocations;
  ::operator delete(::operator new(16));
  ASSERT_EQ(g_allocations, before + 1) << "the count must see this program's allocations";

  EXPECT_TRUE(Step(kFarAway) == (POINT{2 - kWidth, 200}));
  EXPECT_EQ(g_placeChanges, 1);
  // Hidden and staying hidden: the window is not touched again.
  EXPECT_TRUE(Step(kFarAway) == (POINT{2 - kWidth, 200}));
  EXPECT_TRUE(Step({3, 300}) == (POINT{2 - kWidth, 200}));
  EXPECT_EQ(g_placeChanges, 1);

  EXPECT_TRUE(Step({1, 300}) == (POINT{0, 200}));
  EXPECT_EQ(g_placeChanges, 2);
  EXPECT_TRUE(Step({100, 300}) == (POINT{0, 200}));
  EXPECT_EQ(g_placeChanges, 2);
  EXPECT_EQ(stepAllocations_, 0);
}

TEST_F(EdgeDockingStep, NeverMovesAWindowAwayFromTheEdges) {
  MoveWindow(window_.Get(), 300, 300, kWidth, kHeight, FALSE);
  g_placeChanges = 0;
  EXPECT_TRUE(Step(kFarAway) == (POINT{300, 300}));
  EXPECT_TRUE(Step({400, 400}) == (POINT{300, 300}));
  EXPECT_EQ(g_placeChanges, 0);
  EXPECT_EQ(stepAllocations_, 0);
}

TEST_F(EdgeDockingStep, HidesAtTheRightEdgeOfThePrimaryScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  MoveWindow(window_.Get(), screenWidth - kWidth, 300, kWidth, kHeight, FALSE);
  EXPECT_TRUE(Step({100, 100}) == (POINT{screenWidth - 2, 300}));
  EXPECT_TRUE(Step({screenWidth - 1, 400}) == (POINT{screenWidth - kWidth, 300}));
  EXPECT_EQ(stepAllocations_, 0);
}

// Minimised and hidden in the tray, the window has no place on the screen to dock; moving it would
// not take (the system keeps it out of sight), so every step would move it again.
TEST_F(EdgeDockingStep, LeavesAMinimisedWindowAlone) {
  // The main window's styles: minimised, such a window is kept out of sight at -32000.
  MakeWindow(WS_EX_APPWINDOW, WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU);
  ShowWindow(window_.Get(), SW_MINIMIZE);
  ShowWindow(window_.Get(), SW_HIDE);
  g_placeChanges = 0;
  for (int step = 0; step < 3; ++step) Step(kFarAway);
  EXPECT_EQ(g_placeChanges, 0);
  EXPECT_EQ(stepAllocations_, 0);
  ShowWindow(window_.Get(), SW_RESTORE);
  RECT place{};
  GetWindowRect(window_.Get(), &place);
  EXPECT_TRUE((POINT{place.left, place.top}) == (POINT{0, 200}));
}
}  // namespace
