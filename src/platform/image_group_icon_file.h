// Reading of Windows icon files (.ico): which stored image serves a size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The bytes of one image of an icon file: a BMP-form image (header, colours, AND mask) or a PNG.
struct IconFileImage {
  std::span<const uint8_t> bytes;
  int width = 0;
  int height = 0;
};

// The image of `iconFile` that best serves `size` pixels: the one of exactly that size (the most
// colour bits first), else the smallest larger one, else the largest. Nothing when the bytes are
// not an icon file or the chosen entry points outside them.
std::optional<IconFileImage> FindIconFileImage(std::span<const uint8_t> iconFile, int size);
