#include "ico_file.h"

#include <cstddef>
#include <stdexcept>

namespace {

constexpr size_t kIconDirSize = 6;
constexpr size_t kIconDirEntrySize = 16;
constexpr size_t kBitmapInfoHeaderSize = 40;

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

size_t MaskRowBytes(int size) { return (static_cast<size_t>(size) + 31) / 32 * 4; }

size_t ImageBitsSize(int size) { return static_cast<size_t>(size) * size * 4 + MaskRowBytes(size) * size; }

std::vector<uint8_t> EncodeImage(const IconImage& image) {
  const int size = image.size;
  if (size < 1 || size > 256 || image.bgra.size() != static_cast<size_t>(size) * size * 4) {
    throw std::invalid_argument("icon image of a wrong size");
  }
  std::vector<uint8_t> out;
  PutU32(out, kBitmapInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(size));
  PutU32(out, static_cast<uint32_t>(size * 2));  // colour bitmap and mask, one above the other
  PutU16(out, 1);                                // planes
  PutU16(out, 32);                               // bits per pixel
  PutU32(out, 0);                                // BI_RGB
  PutU32(out, static_cast<uint32_t>(ImageBitsSize(size)));
  PutU32(out, 0);  // horizontal resolution
  PutU32(out, 0);  // vertical resolution
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // important colours

  const auto rowOffset = [size](int row) { return static_cast<size_t>(row) * size * 4; };
  for (int row = size - 1; row >= 0; --row) {
    out.insert(out.end(), image.bgra.begin() + rowOffset(row), image.bgra.begin() + rowOffset(row + 1));
  }
  for (int row = size - 1; row >= 0; --row) {
    std::vector<uint8_t> maskRow(MaskRowBytes(size), 0);
    for (int x = 0; x < size; ++x) {
      if (image.bgra[rowOffset(row) + static_cast<size_t>(x) * 4 + 3] == 0) {
        maskRow[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), maskRow.begin(), maskRow.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIconFile(const std::vector<IconImage>& images) {
  std::vector<std::vector<uint8_t>> encoded;
  for (const IconImage& image : images) {
    encoded.push_back(EncodeImage(image));
  }

  std::vector<uint8_t> out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // icon, not cursor
  PutU16(out, static_cast<uint32_t>(images.size()));
  size_t offset = kIconDirSize + kIconDirEntrySize * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    // A width or height of 256 is written as 0.
    out.push_back(static_cast<uint8_t>(images[i].size));
    out.push_back(static_cast<uint8_t>(images[i].size));
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    PutU16(out, 1);    // planes
    PutU16(out, 32);   // bits per pixel
    PutU32(out, static_cast<uint32_t>(encoded[i].size()));
    PutU32(out, static_cast<uint32_t>(offset));
    offset += encoded[i].size();
  }
  for (const std::vector<uint8_t>& image : encoded) {
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}
