// Choosing the image of an icon file for a size, and refusing bytes that are no icon file.
#include "platform/image_group_icon_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// One directory entry together with its data. The data is byteCount copies of fill.
struct StoredImage {
  int width;
  int height;
  int bitCount;
  uint8_t fill;  // every byte of the image's data, so a test can tell which one was chosen
  uint32_t byteCount = 8;
};

// Writes a little-endian value. The vector must already reach at + 1.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

// An icon file whose images follow the directory in the order given.
std::vector<uint8_t> IconFile(const std::vector<StoredImage>& images) {
  // Sizing the vector zero-fills it, so the reserved word stays 0 and only the type and count are
  // set.
  std::vector<uint8_t> file(6 + 16 * images.size());
  Put16(file, 2, 1);
  Put16(file, 4, static_cast<uint32_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const size_t entry = 6 + 16 * i;
    file[entry] = static_cast<uint8_t>(images[i].width);
    file[entry + 1] = static_cast<uint8_t>(images[i].height);
    Put16(file, entry + 4, 1);
    Put16(file, entry + 6, static_cast<uint32_t>(images[i].bitCount));
    Put32(file, entry + 8, images[i].byteCount);
    // Each offset is the file's current length, so each image follows the previous one. Three
    // 8-byte images start at 54, 62 and 70.
    Put32(file, entry + 12, static_cast<uint32_t>(file.size()));
    file.insert(file.end(), images[i].byteCount, images[i].fill);
  }
  return file;
}

uint8_t ChosenFill(const std::vector<uint8_t>& file, int size) {
  std::optional<IconFileImage> image = FindIconFileImage(file, size);
  // No case uses 0 as a fill, so 0 stands for no image, or an image without bytes.
  if (!image || image->bytes.empty()) return 0;
  return image->bytes.front();
}

TEST(FindIconFileImage, TakesTheImageOfTheSizeAskedFor) {
  const std::vector<uint8_t> file = IconFile({{16, 16, 32, 0xA1}, {32, 32, 32, 0xA2}, {48, 48, 32, 0xA3}});
  std::optional<IconFileImage> image = FindIconFileImage(file, 16);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 16);
  // The image's bytes point into the file's own buffer rather than into a copy, starting just
  // after the one header and three entries.
  EXPECT_EQ(image->bytes.data(), file.data() + 6 + 3 * 16);
  EXPECT_EQ(image->bytes.size(), 8u);
  EXPECT_EQ(ChosenFill(file, 32), 0xA2);
  EXPECT_EQ(ChosenFill(file, 48), 0xA3);
}

TEST(FindIconFileImage, WithoutThatSizeTakesTheNearestLargerElseTheLargest) {
  struct Case {
    std::string name;
    std::vector<StoredImage> images;
    int size;
    uint8_t expectedFill;
  };
  // Trace of "nearest larger": asking for 20 among 48, 24, 32 and 16 gives 24, the smallest size
  // above 20, so the fill is 2. A 16 × 32 image is not exact for 16, so the 24 × 24 image wins.
  const Case cases[] = {
      {"more colour bits win among equal sizes", {{16, 16, 8, 1}, {16, 16, 32, 2}, {16, 16, 4, 3}}, 16, 2},
      {"exact size beats more colour bits", {{32, 32, 32, 1}, {16, 16, 8, 2}}, 16, 2},
      {"nearest larger", {{48, 48, 32, 1}, {24, 24, 32, 2}, {32, 32, 32, 3}, {16, 16, 32, 4}}, 20, 2},
      {"larger beats smaller", {{8, 8, 32, 1}, {64, 64, 32, 2}}, 16, 2},
      {"largest when all are smaller", {{8, 8, 32, 1}, {12, 12, 32, 2}, {10, 10, 32, 3}}, 16, 2},
      {"a stored 0 is 256 pixels", {{0, 0, 32, 1}, {48, 48, 32, 2}}, 256, 1},
      {"a square of the width only is not exact", {{16, 32, 32, 1}, {24, 24, 32, 2}}, 16, 2},
      {"one image serves every size", {{32, 32, 32, 7}}, 16, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenFill(IconFile(c.images), c.size), c.expectedFill) << c.name;
  }
}

TEST(FindIconFileImage, RefusesBytesThatAreNoIconFileOrPointOutsideThemselves) {
  // The valid file is 6 + 16 + 8 = 30 bytes. The cut-short cases keep 20 and 29 of those bytes.
  const std::vector<uint8_t> valid = IconFile({{16, 16, 32, 1}});
  ASSERT_TRUE(FindIconFileImage(valid, 16).has_value());

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"header cut short", {0, 0, 1, 0, 1}},
      {"directory cut short", std::vector<uint8_t>(valid.begin(), valid.begin() + 20)},
      {"image cut short", std::vector<uint8_t>(valid.begin(), valid.end() - 1)},
      {"no images", IconFile({})},
  };
  // Copies the valid file and overwrites a single field. wide chooses a 32-bit write instead of a
  // 16-bit one.
  const auto changed = [&](const std::string& name, size_t at, uint32_t value, bool wide) {
    std::vector<uint8_t> bytes = valid;
    wide ? Put32(bytes, at, value) : Put16(bytes, at, value);
    cases.push_back({name, bytes});
  };
  changed("reserved word set", 0, 1, false);
  changed("a cursor file", 2, 2, false);
  changed("more entries than the directory holds", 4, 2, false);
  changed("no bytes in the image", 6 + 8, 0, true);
  changed("offset past the end", 6 + 12, static_cast<uint32_t>(valid.size()) + 1, true);
  // 0xFFFFFFF0 plus the 8-byte length wraps past 32 bits, so an end computed in 32 bits would look
  // small and in range.
  changed("offset and length wrap around", 6 + 12, 0xFFFFFFF0u, true);
  changed("length wraps around", 6 + 8, 0xFFFFFFFFu, true);
  for (const Case& c : cases) {
    EXPECT_FALSE(FindIconFileImage(c.bytes, 16).has_value()) << c.name;
  }
}

}  // namespace
