/*
 * Pins down how two setting readers interpret text. IsSettingOn accepts only the exact one-byte
 * text "1". ReadDecimalSetting skips leading ASCII blanks, reads an optional sign and then digits,
 * stops at the first byte that cannot continue the number, drops any fraction toward zero and
 * clamps the result to the int32_t range. Every parameterized suite feeds DecimalCase pairs
 * through the one ReadsTheLeadingNumberTruncatedTowardZero test, so a new case only needs a new
 * DecimalCase in a Values list.
 */
#include "app/setting_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The off list holds near-misses of every kind: padding, a second digit, a sign, a fraction,
// words, and "1" followed by an embedded zero byte that std::string("1\0", 2) keeps as a second
// byte. A reader that trimmed blanks or stopped at the first zero byte would wrongly accept one of
// these.
TEST(IsSettingOn, OnlyTheExactTextOneIsOn) {
  EXPECT_TRUE(IsSettingOn("1"));
  const std::string offTexts[] = {"0",    "",   "01", " 1", "1 ",  "1\t",
                                  "true", "on", "11", "+1", "1.0", std::string("1\0", 2)};
  for (const std::string& off : offTexts) {
    // The text is printed between quotes so that blanks, tabs and the zero byte show up in a
    // failure message.
    EXPECT_FALSE(IsSettingOn(off)) << '"' << off << '"';
  }
}

// One input text and the value ReadDecimalSetting must return for it. The text is a std::string so
// that it can carry embedded zero bytes.
struct DecimalCase {
  std::string text;
  int32_t expected;
};

class ReadDecimalSettingTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalSettingTest, ReadsTheLeadingNumberTruncatedTowardZero) {
  EXPECT_EQ(ReadDecimalSetting(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(PlainAndSigned, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{"1", 1}, DecimalCase{"3", 3}, DecimalCase{"0", 0},
                                         DecimalCase{"-1", -1}, DecimalCase{"+3", 3}, DecimalCase{"007", 7},
                                         DecimalCase{"-0", 0}));

// These cases show truncation, not rounding: "2.9" gives 2, "-2.9" gives -2 and "-0.5" gives 0.
// Only the first dot takes part, so "3.14.15" stops at the second dot and gives 3.
INSTANTIATE_TEST_SUITE_P(Fractions, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{"2.9", 2}, DecimalCase{"2.7", 2}, DecimalCase{"-2.9", -2},
                                         DecimalCase{"2.", 2}, DecimalCase{".9", 0}, DecimalCase{"-0.5", 0},
                                         DecimalCase{"3.14.15", 3}));

// Reading ends at the first byte that cannot continue the number. So "1e3" gives 1 because there
// is no exponent, and "0x10" gives 0 because there is no hex prefix. The three-byte "2", zero
// byte, "5" gives 2, because the zero byte ends the number like any other misfit.
INSTANTIATE_TEST_SUITE_P(StopsAtTheFirstMisfit, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{"2x", 2}, DecimalCase{"1e3", 1}, DecimalCase{"3 4", 3},
                                         DecimalCase{"1,5", 1}, DecimalCase{"0x10", 0}, DecimalCase{"2\n", 2},
                                         DecimalCase{std::string("2\0"
                                                                 "5",
                                                                 3),
                                                     2}));

// Each text lacks a digit where one must come, so the result is 0. A sign must be followed
// directly by a digit, which rules out "+-3" and "- 3".
INSTANTIATE_TEST_SUITE_P(NoNumber, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{"", 0}, DecimalCase{"abc", 0}, DecimalCase{"-", 0},
                                         DecimalCase{"+", 0}, DecimalCase{"+-3", 0}, DecimalCase{"- 3", 0},
                                         DecimalCase{"\xA3\xB3", 0}));  // "３": full-width digits are no number

INSTANTIATE_TEST_SUITE_P(LeadingBlanks, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{" 3", 3}, DecimalCase{"\t2", 2}, DecimalCase{" \t -1", -1},
                                         DecimalCase{"   ", 0},
                                         // Only ASCII blanks are skipped: a line break or a full-width blank stops.
                                         DecimalCase{"\n3", 0},
                                         DecimalCase{"\xA1\xA1"
                                                     "3",
                                                     0}));

// Out-of-range values clamp rather than wrap: 2147483648, one past INT32_MAX, still gives
// INT32_MAX, and -2147483649 gives INT32_MIN. The 32-digit zero run that ends in 2 gives 2, which
// shows that leading zeros alone never trigger saturation.
INSTANTIATE_TEST_SUITE_P(SaturatesAtThe32BitEnds, ReadDecimalSettingTest,
                         testing::Values(DecimalCase{"2147483647", INT32_MAX}, DecimalCase{"2147483648", INT32_MAX},
                                         DecimalCase{"-2147483648", INT32_MIN}, DecimalCase{"-2147483649", INT32_MIN},
                                         DecimalCase{"99999999999999999999999999999999", INT32_MAX},
                                         DecimalCase{"-99999999999999999999999999999999.9", INT32_MIN},
                                         DecimalCase{"00000000000000000000000000000002", 2}));

}  // namespace
