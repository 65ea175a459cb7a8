#include "app/docking_geometry.h"

#include <algorithm>
#include <limits>

namespace {

// Sums are taken in 64 bits and the results pinned to the 32-bit range, so that no rectangle the
// platform reports can overflow.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

DockMove MoveLeft(const DockWindowRect& window, int64_t left) {
  if (Saturate(left) == window.left) {
    return {};
  }
  return {.left = Saturate(left), .top = std::nullopt};
}

DockMove MoveTop(const DockWindowRect& window, int64_t top) {
  if (Saturate(top) == window.top) {
    return {};
  }
  return {.left = std::nullopt, .top = Saturate(top)};
}

}  // namespace

DockMove DecideEdgeDockingMove(DockCursor cursor, DockWindowRect window, int32_t screenWidth) noexcept {
  const int64_t left = window.left;
  const int64_t top = window.top;
  const int64_t width = window.width;
  const int64_t height = window.height;
  const int64_t right = left + width;

  // Both ends count: the column just past the last one and the row just below are inside.
  const bool cursorInside = left <= cursor.x && cursor.x <= right && top <= cursor.y && cursor.y <= top + height;

  if (!cursorInside) {
    if (left <= 0) {
      return MoveLeft(window, kDockedStripWidth - width);
    }
    if (right >= screenWidth) {
      return MoveLeft(window, int64_t{screenWidth} - kDockedStripWidth);
    }
    if (top <= 1) {
      return MoveTop(window, kDockedStripWidth - height);
    }
    return {};
  }

  if (left <= 0) {
    return MoveLeft(window, 0);
  }
  if (left == int64_t{screenWidth} - kDockedStripWidth) {
    return MoveLeft(window, int64_t{screenWidth} - width);
  }
  if (top <= 1) {
    return MoveTop(window, 0);
  }
  return {};
}
