#pragma once

#include "canvas.h"

#include <string>
#include <vector>

// The program's own icons, drawn on a 48-unit square.
constexpr double kDesignSize = 48.0;

struct IconDesign {
  std::string fileName;
  void (*draw)(Canvas& canvas);
};

// The three player icons, in the player selector's order, then the tray icon.
std::vector<IconDesign> AllIconDesigns();
