// The image group: icons made from icon-file bytes at the group's size, numbered from 1.
#include "platform/image_group.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/embedded_resource.h"

namespace {

struct SolidImage {
  int size;
  COLORREF colour;
};

// Writes `value` little-endian into the four bytes from `at`, which must already exist; 40 becomes
// 28 00 00 00.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// An icon file of opaque squares, each in BMP form: header, 32-bit pixels, an empty AND mask.
std::vector<uint8_t> IconFile(const std::vector<SolidImage>& images) {
  // A 6-byte directory header, then one 16-byte entry per image; the image data is appended after
  // the entries. Byte 2 set to 1 marks an icon, and byte 4 holds the count, so the count must fit
  // in a byte.
  std::vector<uint8_t> file(6 + 16 * images.size());
  file[2] = 1;
  file[4] = static_cast<uint8_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].size;
    // Each AND-mask row is padded to 32 bits. For size 16 that is (16 + 31) / 32 * 4 = 4 bytes a
    // row, 64 in all; for 48 it is 8 bytes a row, 384 in all.
    const size_t maskBytes = static_cast<size_t>((size + 31) / 32 * 4 * size);
    std::vector<uint8_t> image(40 + static_cast<size_t>(size * size * 4) + maskBytes);
    Put32(image, 0, 40);
    Put32(image, 4, static_cast<uint32_t>(size));
    // An icon's BMP header counts the colour and mask rows together, so the height is twice the
    // side.
    Put32(image, 8, static_cast<uint32_t>(2 * size));
    image[12] = 1;
    image[14] = 32;
    for (int pixel = 0; pixel < size * size; ++pixel) {
      // Every pixel has the same colour, so row order does not matter; bytes go in blue, green,
      // red, alpha order.
      uint8_t* bgra = &image[40 + static_cast<size_t>(pixel) * 4];
      bgra[0] = GetBValue(images[i].colour);
      bgra[1] = GetGValue(images[i].colour);
      bgra[2] = GetRValue(images[i].colour);
      bgra[3] = 0xFF;
    }
    const size_t entry = 6 + 16 * i;
    file[entry] = static_cast<uint8_t>(size);
    file[entry + 1] = static_cast<uint8_t>(size);
    file[entry + 4] = 1;
    file[entry + 6] = 32;
    Put32(file, entry + 8, static_cast<uint32_t>(image.size()));
    // The image is appended at the current end of the file, so its offset is the file's size
    // before the insert. The first image sits at 6 + 16 * count, because every entry was allocated
    // up front.
    Put32(file, entry + 12, static_cast<uint32_t>(file.size()));
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}

struct DrawnIcon {
  int width = 0;
  int height = 0;
  COLORREF middle = CLR_INVALID;
};

// Returns the colour bitmap's size and the colour at the centre of a 16-by-16 drawing. It gives 0,
// 0 and CLR_INVALID when GetIconInfo fails. The two bitmaps that GetIconInfo hands back are
// released by the UniqueBitmap holders.
DrawnIcon Draw(HICON icon) {
  DrawnIcon drawn;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return drawn;
  UniqueBitmap colour(info.hbmColor);
  UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  GetObjectA(colour.Get(), sizeof bitmap, &bitmap);
  drawn.width = bitmap.bmWidth;
  drawn.height = bitmap.bmHeight;

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO canvasInfo{};
  canvasInfo.bmiHeader.biSize = sizeof canvasInfo.bmiHeader;
  canvasInfo.bmiHeader.biWidth = 16;
  canvasInfo.bmiHeader.biHeight = 16;
  canvasInfo.bmiHeader.biPlanes = 1;
  canvasInfo.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  UniqueBitmap canvas(CreateDIBSection(dc, &canvasInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    // The canvas stays selected only inside this block, so it is deselected before DeleteDC.
    ScopedSelect select(dc, canvas.Get());
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    drawn.middle = GetPixel(dc, 8, 8);
  }
  DeleteDC(dc);
  return drawn;
}

constexpr COLORREF kRed = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF kGreen = RGB(0x20, 0xC0, 0x40);
constexpr COLORREF kBlue = RGB(0x20, 0x40, 0xE0);

TEST(ImageGroup, LoadsNothingBeforeItIsCreated) {
  ImageGroup group;
  EXPECT_EQ(group.LoadFromBytes(IconFile({{16, kRed}})), -1);
  EXPECT_EQ(group.Handle(1), ImageGroup::NoImage());
}

TEST(ImageGroup, NumbersItsImagesFrom1AndMakesThemAtItsSize) {
  ImageGroup group;
  group.Create();
  // Like the player icons: three sizes in one file, the group takes the 16-pixel one.
  EXPECT_EQ(group.LoadFromBytes(IconFile({{16, kRed}, {32, kGreen}, {48, kBlue}})), 1);
  // A file with only a 48-pixel image still yields an icon made at 16 pixels.
  EXPECT_EQ(group.LoadFromBytes(IconFile({{48, kGreen}})), 2);
  EXPECT_EQ(group.LoadFromBytes(IconFile({{32, kBlue}, {16, kGreen}})), 3);

  // The third file lists its 32-pixel blue image first, yet the 16-pixel green one is taken.
  const COLORREF expected[] = {kRed, kGreen, kGreen};
  for (int index = 1; index <= 3; ++index) {
    SCOPED_TRACE(index);
    ASSERT_NE(group.Handle(index), nullptr);
    ASSERT_NE(group.Handle(index), ImageGroup::NoImage());
    const DrawnIcon drawn = Draw(group.Handle(index));
    EXPECT_EQ(drawn.width, 16);
    EXPECT_EQ(drawn.height, 16);
    EXPECT_EQ(drawn.middle, expected[index - 1]);
  }
  EXPECT_NE(group.Handle(1), group.Handle(2));
}

TEST(ImageGroup, BytesThatMakeNoIconGiveMinus1AndTakeNoNumber) {
  ImageGroup group;
  group.Create();
  std::vector<uint8_t> brokenImage = IconFile({{16, kRed}});
  // 6 + 16 is where the single image's header starts, after the header and one entry.
  brokenImage[6 + 16 + 14] = 99;  // the image's bit count in its own header
  brokenImage[6 + 16] = 0;        // and its header size
  // The cases are no bytes, a header announcing zero images, bytes that are all 0xFF, and an image
  // with a bad header.
  const std::vector<uint8_t> cases[] = {{}, {0, 0, 1, 0}, std::vector<uint8_t>(64, 0xFF), brokenImage};
  for (const std::vector<uint8_t>& bytes : cases) EXPECT_EQ(group.LoadFromBytes(bytes), -1) << bytes.size();
  // Failed loads take no number, so the first good load still gets 1.
  EXPECT_EQ(group.LoadFromBytes(IconFile({{16, kBlue}})), 1);
}

TEST(ImageGroup, AnIndexOutsideTheGroupHasNoImage) {
  ImageGroup group;
  group.Create();
  ASSERT_EQ(group.LoadFromBytes(IconFile({{16, kRed}})), 1);
  // Covers zero, a negative index and indexes past the last image.
  for (int index : {0, -1, 2, 1000}) EXPECT_EQ(group.Handle(index), ImageGroup::NoImage()) << index;
}

TEST(ImageGroup, CreatingAgainEmptiesIt) {
  ImageGroup group;
  group.Create();
  ASSERT_EQ(group.LoadFromBytes(IconFile({{16, kRed}})), 1);
  // Creating again drops the loaded image, and numbering restarts at 1.
  group.Create();
  EXPECT_EQ(group.Handle(1), ImageGroup::NoImage());
  EXPECT_EQ(group.LoadFromBytes(IconFile({{16, kGreen}})), 1);
  EXPECT_EQ(Draw(group.Handle(1)).middle, kGreen);
}

TEST(EmbeddedResourceBytes, IsEmptyForAResourceTheExecutableLacks) {
  EXPECT_TRUE(EmbeddedResourceBytes(0x7FFF).empty());
}

}  // namespace
