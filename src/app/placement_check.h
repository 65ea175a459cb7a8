#pragma once

#include <cstdint>
#include <span>

// Whether a stored window placement may be applied. A record from the placement file can give a
// window of no size, one no window can have, or one whose visible part lies off the monitors
// present now; applied, it would lose the window, and saving it again at the close would lose it
// at every later start.

struct PlacementRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct PlacementSize {
  int32_t width;
  int32_t height;
};

// The main window shows only its layout's outline at its top-left corner, whatever its size. The
// record is usable when its size lies between the layout's and the virtual screen's (the extent
// of all monitors together), and that visible part meets one of the monitors' work areas by at
// least the strip that a docked window leaves showing, across and down. Work areas are given in
// the coordinates of the rectangle.
bool IsStoredPlacementUsable(const PlacementRect& normalPosition, PlacementSize layout, PlacementSize virtualScreen,
                             std::span<const PlacementRect> workAreas) noexcept;
