#include "app/placement_check.h"

namespace {

bool Overlaps(const PlacementRect& a, const PlacementRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

bool IsStoredPlacementUsable(const PlacementRect& normalPosition, int32_t layoutWidth, int32_t layoutHeight,
                             std::span<const PlacementRect> workAreas) noexcept {
  // In 64 bits: a record may hold any 32-bit values.
  const int64_t width = int64_t{normalPosition.right} - normalPosition.left;
  const int64_t height = int64_t{normalPosition.bottom} - normalPosition.top;
  if (width < layoutWidth || height < layoutHeight) return false;
  for (const PlacementRect& workArea : workAreas) {
    if (Overlaps(normalPosition, workArea)) return true;
  }
  return false;
}
