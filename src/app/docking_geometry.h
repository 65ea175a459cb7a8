#pragma once

#include <cstdint>
#include <optional>

// Edge docking: a window touching the left, right or top edge of the primary screen slides off it
// while the cursor is away, leaving a 2-pixel strip, and comes back when the cursor is on it.

// What a docked window leaves showing of itself at the screen's edge, in pixels.
constexpr int32_t kDockedStripWidth = 2;

struct DockCursor {
  int32_t x;
  int32_t y;
};

// The window's outer rectangle in screen coordinates.
struct DockWindowRect {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

// At most one coordinate is set; the other one and the size stay. Nothing set: leave the window.
struct DockMove {
  std::optional<int32_t> left;
  std::optional<int32_t> top;

  bool operator==(const DockMove&) const = default;
};

// One docking step. Only the primary screen's width counts, so a window on a monitor right of the
// primary screen docks at its right edge and one left of it at its left edge; the bottom edge
// never docks. A move to where the window already is comes back empty, so a hidden window that
// stays hidden is not touched again. Allocates nothing.
DockMove DecideEdgeDockingMove(DockCursor cursor, DockWindowRect window, int32_t screenWidth) noexcept;
