#pragma once

#include <cstdint>
#include <vector>

// One square image of an icon: straight BGRA, rows top to bottom.
struct IconImage {
  int size;
  std::vector<uint8_t> bgra;
};

// A Windows .ico file: the directory, then each image in BMP form (BITMAPINFOHEADER with the
// doubled height, 32-bit BI_RGB pixels bottom-up, then the 1-bit AND mask, set where alpha is 0,
// rows padded to 4 bytes), in the order given.
std::vector<uint8_t> EncodeIconFile(const std::vector<IconImage>& images);
