#include "app/placement_check.h"

#include <algorithm>

#include "app/docking_geometry.h"

namespace {

// Length of the overlap of [aStart, aEnd) and [bStart, bEnd); negative when they are apart.
int64_t Overlap(int64_t aStart, int64_t aEnd, int64_t bStart, int64_t bEnd) {
  return std::min(aEnd, bEnd) - std::max(aStart, bStart);
}

}  // namespace

bool IsStoredPlacementUsable(const PlacementRect& normalPosition, PlacementSize layout, PlacementSize virtualScreen,
                             std::span<const PlacementRect> workAreas) noexcept {
  // In 64 bits: a record may hold any 32-bit values, and the system keeps sizes in 32 bits.
  const int64_t width = int64_t{normalPosition.right} - normalPosition.left;
  const int64_t height = int64_t{normalPosition.bottom} - normalPosition.top;
  if (width < layout.width || height < layout.height) return false;
  if (width > virtualScreen.width || height > virtualScreen.height) return false;

  const int64_t visibleLeft = normalPosition.left;
  const int64_t visibleTop = normalPosition.top;
  const int64_t visibleRight = visibleLeft + layout.width;
  const int64_t visibleBottom = visibleTop + layout.height;
  for (const PlacementRect& workArea : workAreas) {
    if (Overlap(visibleLeft, visibleRight, workArea.left, workArea.right) >= kDockedStripWidth &&
        Overlap(visibleTop, visibleBottom, workArea.top, workArea.bottom) >= kDockedStripWidth) {
      return true;
    }
  }
  return false;
}
