/*
 * Tests IsStoredPlacementUsable, which decides from a stored window rectangle, the layout size,
 * the virtual screen size and the work areas whether the stored placement may be used. The cases
 * show the rules. The rectangle must be at least the layout's size and no larger than the virtual
 * screen. Its visible part must share at least two rows and two columns with some work area.
 * Rectangles whose sizes overflow 32 bits are refused, and so is every rectangle when there is no
 * work area or the virtual screen is empty.
 */
#include "app/placement_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 373;
constexpr int32_t kHeight = 498;
constexpr PlacementSize kLayout{kWidth, kHeight};
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Here the rectangle is left, top, right and bottom, so the right is left + 373.
PlacementRect WindowAt(int32_t left, int32_t top) { return {left, top, left + kWidth, top + kHeight}; }

struct Desktop {
  PlacementSize virtualScreen;
  std::vector<PlacementRect> workAreas;
};

// A 1280 x 1024 screen with no taskbar, as the test display has.
const Desktop kOneScreen{{1280, 1024}, {{0, 0, 1280, 1024}}};
// A 1280 x 984 work area above a taskbar, and a second monitor right of it.
const Desktop kTwoMonitors{{3200, 1080}, {{0, 0, 1280, 984}, {1280, 0, 3200, 1080}}};

TEST(StoredPlacement, IsUsableOnlyWhenItCouldBeTheWindowsAndItsVisiblePartShowsOnAWorkArea) {
  struct Case {
    const char* what;
    // A reference to one of the two desktops above, which outlive the cases.
    const Desktop& desktop;
    PlacementRect normal;
    bool usable;
  };
  // With the work area ending at 984, a window at 982 shares rows 982 and 983 and is usable, while
  // 983 shares one row and is refused. A window at 2 - 373 keeps columns 0 and 1 and passes, while
  // 1 - 373 keeps column 0 only. Several larger rectangles overlap the screen and are still
  // refused, so overlap of the whole rectangle is not enough.
  const Case cases[] = {
      {"centred", kTwoMonitors, WindowAt(453, 263), true},
      {"on the second monitor", kTwoMonitors, WindowAt(2000, 300), true},
      {"larger than the layout", kTwoMonitors, {100, 100, 600, 700}, true},
      {"as large as all monitors together", kTwoMonitors, {0, 0, 3200, 1080}, true},
      {"partly off the left edge", kOneScreen, WindowAt(-200, 150), true},
      {"docked at the left edge, two columns showing", kTwoMonitors, WindowAt(2 - kWidth, 100), true},
      {"docked at the top edge, two rows showing", kTwoMonitors, WindowAt(100, 2 - kHeight), true},
      {"docked at the right edge, two columns showing", kOneScreen, WindowAt(1278, 100), true},
      {"two rows reaching into the work area from below", kTwoMonitors, WindowAt(100, 982), true},
      {"two by two pixels at a work area's corner", kOneScreen, WindowAt(1278, 1022), true},
      {"one row reaching into the work area from below", kTwoMonitors, WindowAt(100, 983), false},
      {"one pixel at a work area's corner", kOneScreen, {1279, 1023, 1652, 1521}, false},
      {"one column left of the left edge", kOneScreen, WindowAt(1 - kWidth, 100), false},
      {"negative size", kTwoMonitors, {500, 500, 100, 100}, false},
      {"zero size", kTwoMonitors, {100, 150, 100, 150}, false},
      {"one pixel narrower than the layout", kTwoMonitors, {100, 150, 100 + kWidth - 1, 150 + kHeight}, false},
      {"one pixel lower than the layout", kTwoMonitors, {100, 150, 100 + kWidth, 150 + kHeight - 1}, false},
      {"touching the left edge from outside", kTwoMonitors, WindowAt(-kWidth, 100), false},
      {"below the work area, on the taskbar", kTwoMonitors, WindowAt(100, 984), false},
      {"right of the second monitor", kTwoMonitors, WindowAt(3200, 100), false},
      {"far off every monitor", kTwoMonitors, WindowAt(30000, -30000), false},
      // Larger than the layout: the record meets a work area, the part that shows does not.
      {"wider, the visible part left of the screen", kOneScreen, {-1000, 100, 1000, 700}, false},
      {"taller, the visible part above the screen", kOneScreen, {100, -1000, 473, 50}, false},
      {"wider than all monitors together", kTwoMonitors, {0, 100, 3201, 700}, false},
      {"taller than all monitors together", kTwoMonitors, {100, 0, 473, 1081}, false},
      {"far wider, the visible part off to the left", kOneScreen, {-3000, 100, 300, 598}, false},
      {"far taller, the visible part off the top", kOneScreen, {100, -3000, 473, 300}, false},
      // Sizes past 32 bits, which the system would wrap.
      {"the widest record", kTwoMonitors, {kMin, kMin, kMax, kMax}, false},
      {"at the far end of the 32-bit range", kTwoMonitors, {kMax - kWidth, kMax - kHeight, kMax, kMax}, false},
      {"wrapped round", kTwoMonitors, {kMax, kMax, kMin, kMin}, false},
      {"all zero", kTwoMonitors, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsStoredPlacementUsable(c.normal, kLayout, c.desktop.virtualScreen, c.desktop.workAreas), c.usable)
        << c.what;
  }
}

TEST(StoredPlacement, IsNeverUsableWithoutAMonitor) {
  // Without any work area, even a normal centred window is refused.
  EXPECT_FALSE(IsStoredPlacementUsable(WindowAt(100, 150), kLayout, {1280, 1024}, {}));
  // A zero virtual screen refuses the placement even when work areas are given.
  EXPECT_FALSE(IsStoredPlacementUsable(WindowAt(100, 150), kLayout, {0, 0}, kOneScreen.workAreas));
}

}  // namespace
