// The committed icons: each a Windows .ico of 15,086 bytes with 16, 32 and 48-pixel 32-bit images
// whose AND masks agree with their alpha.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// resources/ beside tests/, found from this file's own place in the source tree.
std::filesystem::path ResourcesFolder() {
  // The three parent_path steps go from this file to tests/unit, then to tests, then to the folder
  // that holds both tests and resources.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector, which the size assertions then report.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian 16-bit value. bytes.at throws std::out_of_range past the end, so a short
// file fails the test instead of reading beyond the vector.
uint32_t U16(const std::vector<uint8_t>& bytes, size_t at) { return bytes.at(at) | bytes.at(at + 1) << 8; }

// Reads a little-endian 32-bit value from two 16-bit halves.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

// 54 bytes of header and directory, plus 1128, 4264 and 9640 bytes for the 16, 32 and 48-pixel
// images, give 15,086. Each image is a 40-byte header, then size × size × 4 pixel bytes, then mask
// rows × size.
constexpr size_t kIconFileSize = 15086;
constexpr int kSizes[] = {16, 32, 48};

class IconFileTest : public testing::TestWithParam<const char*> {
 protected:
  // Runs before each test, so every test reads the file named by its parameter afresh.
  void SetUp() override { file_ = ReadFile(ResourcesFolder() / GetParam()); }

  std::vector<uint8_t> file_;
};

TEST_P(IconFileTest, HasTheDirectoryOfThreeSizes) {
  ASSERT_EQ(file_.size(), kIconFileSize) << (ResourcesFolder() / GetParam());
  EXPECT_EQ(U16(file_, 0), 0u);  // reserved
  EXPECT_EQ(U16(file_, 2), 1u);  // icon
  ASSERT_EQ(U16(file_, 4), 3u);

  // Six bytes of header and 16 per directory entry mean the first image starts at 54.
  uint32_t expectedOffset = 6 + 3 * 16;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const size_t entry = 6 + i * 16;
    const uint32_t size = kSizes[i];
    // Mask rows are padded to whole 32-bit words, so 16 and 32 pixels need 4 bytes a row and 48
    // pixels need 8.
    const uint32_t maskRowBytes = (size + 31) / 32 * 4;
    EXPECT_EQ(file_[entry], size);
    EXPECT_EQ(file_[entry + 1], size);
    EXPECT_EQ(file_[entry + 2], 0u);  // no palette
    EXPECT_EQ(file_[entry + 3], 0u);
    EXPECT_EQ(U16(file_, entry + 4), 1u);   // planes
    EXPECT_EQ(U16(file_, entry + 6), 32u);  // bits per pixel
    EXPECT_EQ(U32(file_, entry + 8), 40 + size * size * 4 + maskRowBytes * size);
    EXPECT_EQ(U32(file_, entry + 12), expectedOffset);
    // Adding each entry's byte count makes the images lie back to back, in directory order, and
    // end exactly at the end of the file.
    expectedOffset += U32(file_, entry + 8);
  }
  EXPECT_EQ(expectedOffset, file_.size());
}

TEST_P(IconFileTest, ImagesAreBitmapsWithMasksMatchingAlpha) {
  ASSERT_EQ(file_.size(), kIconFileSize);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("image " + std::to_string(kSizes[i]));
    const uint32_t size = kSizes[i];
    // The image's offset is read from its directory entry, at byte 12 of that entry.
    const size_t header = U32(file_, 6 + i * 16 + 12);
    EXPECT_EQ(U32(file_, header), 40u);
    EXPECT_EQ(U32(file_, header + 4), size);
    // The stored height is doubled because it covers the colour rows and the mask rows together.
    EXPECT_EQ(U32(file_, header + 8), 2 * size);  // colour bitmap and mask
    EXPECT_EQ(U16(file_, header + 12), 1u);
    EXPECT_EQ(U16(file_, header + 14), 32u);
    EXPECT_EQ(U32(file_, header + 16), 0u);  // BI_RGB

    const size_t pixels = header + 40;
    const size_t mask = pixels + size * size * 4;
    const size_t maskRowBytes = (size + 31) / 32 * 4;
    const auto alphaAt = [&](uint32_t x, uint32_t bottomUpRow) {
      // Rows are stored bottom-up, and byte 3 of each 4-byte pixel is alpha. Row 0 is therefore
      // the bottom row of the drawing.
      return file_[pixels + (bottomUpRow * size + x) * 4 + 3];
    };
    int opaque = 0;
    for (uint32_t row = 0; row < size; ++row) {
      for (uint32_t x = 0; x < maskRowBytes * 8; ++x) {
        // Mask bits run from the most significant bit, so x = 0 is 0x80 of the row's first byte.
        const bool maskBit = file_[mask + row * maskRowBytes + x / 8] & (0x80 >> (x % 8));
        if (x >= size) {
          EXPECT_FALSE(maskBit) << "padding bit " << x << " of row " << row;
          continue;
        }
        // A set mask bit must mean fully transparent, and a clear bit must mean alpha above zero.
        EXPECT_EQ(maskBit, alphaAt(x, row) == 0) << "pixel " << x << " of row " << row;
        opaque += alphaAt(x, row) == 255;
      }
    }
    // A drawing, not an empty or solid square: the middle is solid, the corners are clear.
    EXPECT_EQ(alphaAt(size / 2, size / 2), 255);
    // Row 0 is the bottom row, so these two checks look at the bottom-left and top-right corners.
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(size - 1, size - 1), 0);
    EXPECT_GT(opaque, static_cast<int>(size * size / 2));
  }
}

INSTANTIATE_TEST_SUITE_P(CommittedIcons, IconFileTest,
                         testing::Values("player_kugou.ico", "player_fanxing.ico", "player_netease.ico", "tray.ico"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           // The file name up to its first '.' becomes the test name, for example
                           // "tray".
                           return name.substr(0, name.find('.'));
                         });

TEST(IconFiles, EachIconIsItsOwnDrawing) {
  const char* names[] = {"player_kugou.ico", "player_fanxing.ico", "player_netease.ico", "tray.ico"};
  for (size_t i = 0; i < std::size(names); ++i) {
    for (size_t j = i + 1; j < std::size(names); ++j) {
      // Compares whole files pairwise: four files give six pairs.
      EXPECT_NE(ReadFile(ResourcesFolder() / names[i]), ReadFile(ResourcesFolder() / names[j]))
          << names[i] << " and " << names[j];
    }
  }
}

}  // namespace
