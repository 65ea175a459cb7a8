/*
 * Checks three text-matching helpers on two-byte GBK text. ContainsTextPart finds a part only at a
 * character start and folds only single-byte ASCII letters. LowerAsciiLetters lowers A to Z and
 * nothing else. SameExecutableName compares whole names and applies that folding only when case is
 * ignored. The GBK constants supply characters whose second byte equals an ASCII letter, so each
 * case can tell a byte-wise matcher apart from one that walks character by character.
 */
#include "app/single_instance_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "丂" is 81 41 and "丄" 81 61 in GBK: their second bytes read like 'A' and 'a'.
constexpr char kCharacterWithTrailA[] = "\x81\x41";
constexpr char kCharacterWithTrailLowerA[] = "\x81\x61";
constexpr char kNiHao[] = "\xC4\xE3\xBA\xC3";  // "你好"

// CaseName turns name into the gtest case name, so each name must be unique and use only letters,
// digits or underscores.
struct PartCase {
  std::string name;
  std::string text;
  std::string part;
  bool found;
};

class ContainsTextPartTest : public testing::TestWithParam<PartCase> {};

TEST_P(ContainsTextPartTest, FindsThePartAtCharacterStartsIgnoringAsciiCase) {
  EXPECT_EQ(ContainsTextPart(GetParam().text, GetParam().part), GetParam().found);
}

std::string CaseName(const testing::TestParamInfo<PartCase>& info) { return info.param.name; }

// An empty part is found in a non-empty text but not in an empty one. E3 BA is rejected inside
// kNiHao because it starts on the second byte of the first character. A lone lead byte at the end
// of the text still counts as a character start and can be matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsTextPartTest,
    testing::Values(
        PartCase{"SameCase", "Veltrin Guard", "Guard", true}, PartCase{"PartLowerCase", "Veltrin Guard", "guard", true},
        PartCase{"PartUpperCase", "veltrin guard", "VELTRIN", true},
        PartCase{"Absent", "Veltrin Guard", "Guards", false}, PartCase{"PartLongerThanText", "abc", "abcd", false},
        PartCase{"NeighboursOfLettersNotFolded", "[x@", "{x`", false},
        PartCase{"EmptyPartInNonEmptyText", "a", "", true}, PartCase{"EmptyPartInEmptyText", "", "", false},
        PartCase{"PartInEmptyText", "", "a", false},
        PartCase{"TrailByteNotFolded", kCharacterWithTrailA, kCharacterWithTrailLowerA, false},
        PartCase{"TrailByteNotFoldedTheOtherWay", kCharacterWithTrailLowerA, kCharacterWithTrailA, false},
        PartCase{"TwoByteCharacterItself", std::string("x") + kCharacterWithTrailA, kCharacterWithTrailA, true},
        PartCase{"NoMatchOnASecondByte", kCharacterWithTrailA, "a", false},
        PartCase{"LetterAfterTwoByteCharacter", std::string(kCharacterWithTrailA) + "A", "a", true},
        PartCase{"NoMatchAcrossCharacters", kNiHao, "\xE3\xBA", false},
        PartCase{"SecondCharacter", kNiHao, "\xBA\xC3", true},
        PartCase{"FullWidthLettersNotFolded", "\xA3\xC1", "\xA3\xE1", false},  // "Ａ", "ａ"
        PartCase{"LeadByteAtTheEnd", "ab\xC4", "\xC4", true}),
    CaseName);

// The 41 trail byte of kCharacterWithTrailA stays upper case, while the 'Q' after the pair is
// lowered, so the walk returns to single bytes after a two-byte character. A lone C4 at the end is
// kept unchanged.
TEST(LowerAsciiLetters, ChangesOnlySingleByteLettersAToZ) {
  EXPECT_EQ(LowerAsciiLetters(std::string("AZaz@[`{09") + kCharacterWithTrailA + "Q\xA3\xC1"),
            std::string("azaz@[`{09") + kCharacterWithTrailA + "q\xA3\xC1");
  EXPECT_EQ(LowerAsciiLetters("EXE\xC4"), "exe\xC4");
}

TEST(SameExecutableName, FoldsAsciiLettersOnlyWhenCaseIsIgnored) {
  EXPECT_TRUE(SameExecutableName("Vltn.EXE", "vltn.exe", /*caseSensitive=*/false));
  EXPECT_FALSE(SameExecutableName("Vltn.EXE", "vltn.exe", /*caseSensitive=*/true));
  EXPECT_TRUE(SameExecutableName("vltn.exe", "vltn.exe", /*caseSensitive=*/true));
  EXPECT_FALSE(SameExecutableName("vltn.exe", "vltn.ex", /*caseSensitive=*/false));
  // These two names differ only in a trail byte that reads like a letter, so they stay different
  // even when case is ignored.
  EXPECT_FALSE(SameExecutableName(std::string(kCharacterWithTrailA) + ".exe",
                                  std::string(kCharacterWithTrailLowerA) + ".exe", /*caseSensitive=*/false));
}

}  // namespace
