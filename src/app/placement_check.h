#pragma once

#include <cstdint>
#include <span>

// Whether a stored window placement may be applied. A record from the placement file can give a
// window of no size, or one that lies wholly off the monitors present now; applied, it would lose
// the window, and saving it again at the close would lose it at every later start.

struct PlacementRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// True when the window would be at least the layout's size and would overlap at least one of the
// monitors' work areas, given in the coordinates of the rectangle.
bool IsStoredPlacementUsable(const PlacementRect& normalPosition, int32_t layoutWidth, int32_t layoutHeight,
                             std::span<const PlacementRect> workAreas) noexcept;
