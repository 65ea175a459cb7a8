#include "app/placement_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 373;
constexpr int32_t kHeight = 498;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

PlacementRect WindowAt(int32_t left, int32_t top) { return {left, top, left + kWidth, top + kHeight}; }

TEST(StoredPlacement, IsUsableOnlyAtFullSizeAndOverlappingAWorkArea) {
  // A 1280 x 984 work area above a taskbar, and a second monitor right of it.
  const std::vector<PlacementRect> twoMonitors{{0, 0, 1280, 984}, {1280, 0, 3200, 1080}};
  struct Case {
    const char* what;
    PlacementRect normal;
    bool usable;
  };
  const Case cases[] = {
      {"centred", WindowAt(453, 263), true},
      {"on the second monitor", WindowAt(2000, 300), true},
      {"larger than the layout", {100, 100, 600, 700}, true},
      {"docked at the left edge, two columns showing", WindowAt(2 - kWidth, 100), true},
      {"docked at the top edge, two rows showing", WindowAt(100, 2 - kHeight), true},
      {"reaching into the work area by one pixel from below", WindowAt(100, 983), true},
      {"negative size", {500, 500, 100, 100}, false},
      {"zero size", {100, 150, 100, 150}, false},
      {"one pixel narrower than the layout", {100, 150, 100 + kWidth - 1, 150 + kHeight}, false},
      {"one pixel lower than the layout", {100, 150, 100 + kWidth, 150 + kHeight - 1}, false},
      {"touching the left edge from outside", WindowAt(-kWidth, 100), false},
      {"below the work area, on the taskbar", WindowAt(100, 984), false},
      {"right of the second monitor", WindowAt(3200, 100), false},
      {"far off every monitor", WindowAt(30000, -30000), false},
      {"the widest record", {kMin, kMin, kMax, kMax}, true},
      {"wrapped round", {kMax, kMax, kMin, kMin}, false},
      {"all zero", {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsStoredPlacementUsable(c.normal, kWidth, kHeight, twoMonitors), c.usable) << c.what;
  }
}

TEST(StoredPlacement, IsNeverUsableWithoutAMonitor) {
  EXPECT_FALSE(IsStoredPlacementUsable(WindowAt(100, 150), kWidth, kHeight, {}));
}

}  // namespace
