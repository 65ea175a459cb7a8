#include "platform/gbk_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(GbkCharacterLength, EveryByteFrom0x80OnOpensATwoByteCharacter) {
  struct Case {
    std::string_view text;
    size_t at;
    size_t length;
  };
  const Case cases[] = {
      {"A", 0, 1},
      {std::string_view("\x7F\x41", 2), 0, 1},
      // The ends of the range: no byte above 0x7F reads as a character of its own.
      {std::string_view("\x80\x41", 2), 0, 2},
      {std::string_view("\xFF\x41", 2), 0, 2},
      {std::string_view("\xC4\x2D", 2), 0, 2},  // the second byte is taken whatever it is
      {std::string_view("a\xC4", 2), 1, 2},     // incomplete: runs past the end
      {std::string_view("\xC4\xE3", 2), 1, 2},  // read from the middle, the rule restarts there
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkCharacterLength(c.text, c.at), c.length) << testing::PrintToString(c.text) << " at " << c.at;
  }
}

}  // namespace
