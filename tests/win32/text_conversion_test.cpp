/*
 * Tests AnsiToUtf16 by comparing the raw bytes of its result, the terminating zero included, with
 * expected byte lists. A failed conversion is expected to give only that zero.
 */
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the wide characters' memory as it is, so the comparison also sees byte order and the
// trailing terminator.
std::vector<unsigned char> Bytes(const std::vector<wchar_t>& block) {
  std::vector<unsigned char> bytes(block.size() * sizeof(wchar_t));
  std::memcpy(bytes.data(), block.data(), bytes.size());
  return bytes;
}

TEST(AnsiToUtf16, ConvertsInTheSystemCodePageWithTheTerminator) {
  struct Case {
    std::string text;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"abc", {0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00, 0x00}},
      {"\xBF\xE1", {0x77, 0x91, 0x00, 0x00}},  // "酷"
      {"", {0x00, 0x00}},
  };
  // The second case holds only where the system code page maps those two bytes to the one
  // character shown.
  for (const Case& c : cases) EXPECT_EQ(Bytes(AnsiToUtf16(c.text, CP_ACP)), c.bytes) << c.text;
}

TEST(AnsiToUtf16, FailedConversionGivesTheEmptyText) {
  // No such code page: the platform refuses, the result is the two zero bytes.
  EXPECT_EQ(Bytes(AnsiToUtf16("abc", 12345)), (std::vector<unsigned char>{0x00, 0x00}));
}

}  // namespace
