/*
 * Fixes the behaviour of the song-name rules. These are exact byte markers, a forward and a
 * backward marker search that match only at character starts of GBK text, and extractors built on
 * those searches that cut a song name out of a title or a cache file name. Search positions are
 * 1-based and -1 means not found. A text and a marker both end at their first zero byte. Most
 * extractor cases go through ExpectRule, which applies a one-argument rule to input and expected
 * pairs.
 */
#include "watcher/song_name_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds a string from raw byte values. This avoids literal escapes such as "\xC4" "A", which must
// be split because a hex escape would swallow the hex digits that follow it.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// Embedded zero bytes need the length spelled out.
template <size_t N>
std::string WithZeros(const char (&literal)[N]) {
  // N - 1 drops only the literal's terminating zero, so inner zero bytes stay: WithZeros("ab\0-c")
  // holds five bytes.
  return std::string(literal, N - 1);
}

const std::string kKuGouMusic = "\xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6";  // "酷狗音乐"
const std::string kSingerGbk = "\xB8\xE8\xCA\xD6";                   // "歌手"
const std::string kSongGbk = "\xB8\xE8\xC3\xFB";                     // "歌名"
// C4 2D is one two-byte character, so its 2D is no dash.
const std::string kDashInsideCharacter = Bytes({0xC4, 0x2D, 0x20, 0x41});

struct TextCase {
  std::string input;
  std::string expected;
};

// SCOPED_TRACE tags each failure with its input. EXPECT_EQ does not abort, so the loop reports
// every failing case in the list, not just the first.
void ExpectRule(std::string (*rule)(const std::string&), const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "input \"" << c.input << "\"");
    EXPECT_EQ(rule(c.input), c.expected);
  }
}

// Each marker is compared byte for byte, so any change to a marker's bytes, including one made by
// re-encoding the source, fails here.
TEST(SongNameMarkers, HaveTheExactGbkBytes) {
  struct MarkerCase {
    const char* name;
    std::string actual;
    std::vector<unsigned char> expected;
  };
  const std::vector<MarkerCase> cases = {
      {"KuGou left", kKuGouLeftMarker, {0x20, 0x2D, 0x20}},
      {"cache file last", kCacheFileLastMarker, {0x20, 0x2D, 0x20}},
      {"KuGou right", kKuGouRightMarker, {0x20, 0x2D, 0x20, 0xBF, 0xE1, 0xB9, 0xB7, 0xD2, 0xF4, 0xC0, 0xD6, 0x20}},
      {"parenthesis", kParenthesisMarker, {0x28}},
      {"NetEase dash", kNetEaseDashMarker, {0x2D, 0x20}},
      {"cache file left", kCacheFileLeftMarker, {0x2D}},
      {"mp3 extension", kMp3Extension, {0x2E, 0x6D, 0x70, 0x33}},
      {"quote stand-in", kQuoteStandIn, {0x23, 0xD2, 0xFD, 0xBA, 0xC5}},
      {"cache file fallback", kCacheFileFallbackSongName, {0x20, 0x20, 0x20}},
  };
  for (const MarkerCase& c : cases) {
    EXPECT_EQ(c.actual, std::string(c.expected.begin(), c.expected.end())) << c.name;
  }
}

using Search = int32_t (*)(const std::string&, const std::string&, int32_t);

// bound is the start of SearchText or the limit of SearchTextBackward.
struct SearchCase {
  const char* name;
  std::string text;
  std::string marker;
  int32_t bound;
  int32_t expected;
};

// The case name goes into the failure message, since the shared loop would otherwise hide which
// case failed.
void ExpectSearch(Search search, const std::vector<SearchCase>& cases) {
  for (const SearchCase& c : cases) {
    EXPECT_EQ(search(c.text, c.marker, c.bound), c.expected) << c.name;
  }
}

// start counts from 1, and values of 0 or below act as 1, down to INT32_MIN. A start one past the
// end gives -1 even at INT32_MAX. Matching is case-sensitive. In kDashInsideCharacter, reading
// from byte 1 puts the 2D inside the character C4 2D. A start of 2 restarts the character walk on
// that byte and finds the dash.
TEST(SearchText, FindsTheFirstOccurrenceAtACharacterStart) {
  // In B9 B7 B7 B9 the characters are B9 B7 and B7 B9, so the marker B7 B9 matches at 3 and not at
  // 2, where it would straddle two characters. In B9 B7 B7 the last B7 is an incomplete character
  // but still a start, so it is found at 3.
  ExpectSearch(SearchText, {
                               {"first hit", "a-b-c", "-", 1, 2},
                               {"start past the first hit", "a-b-c", "-", 3, 4},
                               {"start on a hit", "a-b-c", "-", 4, 4},
                               {"start 0 counts as 1", "-a", "-", 0, 1},
                               {"negative start counts as 1", "-a", "-", -7, 1},
                               {"lowest start counts as 1", "-a", "-", INT32_MIN, 1},
                               {"start on the last byte", "ab-", "-", 3, 3},
                               {"start just past the end", "ab-", "-", 4, -1},
                               {"highest start", "ab-", "-", INT32_MAX, -1},
                               {"empty text", "", "a", 1, -1},
                               {"marker ends on the last byte", "abc", "bc", 1, 2},
                               {"marker runs past the end", "abc", "bcd", 1, -1},
                               {"case-sensitive", "Song.MP3", ".mp3", 1, -1},
                               {"dash inside a two-byte character", kDashInsideCharacter, "- ", 1, -1},
                               {"rule restarts at the start byte", kDashInsideCharacter, "- ", 2, 2},
                               {"after a two-byte character", "\xC4\xE3-", "-", 1, 3},
                               {"marker straddling two characters is skipped", Bytes({0xB9, 0xB7, 0xB7, 0xB9}),
                                Bytes({0xB7, 0xB9}), 1, 3},
                               {"incomplete last character is reached", Bytes({0xB9, 0xB7, 0xB7}), Bytes({0xB7}), 1, 3},
                               {"text ends at its zero byte", WithZeros("ab\0-c"), "-", 1, -1},
                               {"marker ends at its zero byte", "a-b", WithZeros("-\0x"), 1, 2},
                           });
}

// limit is the last byte a hit may cover. In "a - b" with limit 3, the hit " - " at 2 would end on
// byte 4, so it is rejected; limit 4 accepts it. A limit of 0 or below finds nothing, and a limit
// past the end acts like the text length.
TEST(SearchTextBackward, FindsTheLastOccurrenceWithinTheLimit) {
  // WithZeros("a-\0-") gives 2, because the second dash lies after the zero byte that ends the
  // text.
  ExpectSearch(SearchTextBackward, {
                                       {"whole text", "a-b-c", "-", 5, 4},
                                       {"limit cuts off the later hit", "a-b-c", "-", 3, 2},
                                       {"hit ending on the limit counts", "a-b-c", "-", 4, 4},
                                       {"hit crossing the limit does not count", "a - b", " - ", 3, -1},
                                       {"hit ending on the limit, longer marker", "a - b", " - ", 4, 2},
                                       {"limit 0", "-", "-", 0, -1},
                                       {"negative limit", "-", "-", -1, -1},
                                       {"lowest limit", "-", "-", INT32_MIN, -1},
                                       {"limit beyond the text", "a-b", "-", 100, 2},
                                       {"highest limit", "a-b", "-", INT32_MAX, 2},
                                       {"empty text", "", "-", 5, -1},
                                       {"dash inside a two-byte character", kDashInsideCharacter, "- ", 4, -1},
                                       {"marker straddling two characters is skipped", Bytes({0xB9, 0xB7, 0xB7, 0xB9}),
                                        Bytes({0xB7, 0xB9}), 4, 3},
                                       {"text ends at its zero byte", WithZeros("a-\0-"), "-", 4, 2},
                                   });
}

// A marker whose first byte is zero is empty once cut at that byte, just like the empty string.
// Each search then gives -1, and each cutting rule gives an empty string rather than the whole
// text.
TEST(SongNameRules, EmptyMarkerIsNeverFound) {
  const std::string text = "a - b(c)";
  const std::string startsWithZero = WithZeros("\0a");
  for (const std::string& marker : {std::string(), startsWithZero}) {
    EXPECT_EQ(SearchText(text, marker, 1), -1);
    EXPECT_EQ(SearchTextBackward(text, marker, 8), -1);
    EXPECT_EQ(TextLeftOf(text, marker), "");
    EXPECT_EQ(TextBetween(text, marker, "b"), "");
    EXPECT_EQ(TextBetween(text, "a", marker), "");
    EXPECT_EQ(TextRightOfLast(text, marker), "");
  }
}

// The left marker is the first " - ", and the right marker is sought only after it, so inner
// dashes stay in the name, as "B - C" shows. An empty name between the markers, a zero byte before
// the right marker and an empty title each give "".
TEST(ExtractKuGouSongName, TakesTheTextBetweenTheMarkers) {
  ExpectRule(ExtractKuGouSongName, {
                                       {"Artist - Song - " + kKuGouMusic + " ", "Song"},
                                       {kSingerGbk + " - " + kSongGbk + " - " + kKuGouMusic + " ", kSongGbk},
                                       // Without its final blank the right marker is absent.
                                       {"Artist - Song - " + kKuGouMusic, ""},
                                       // The only " - " is the right marker's own, which the search has passed.
                                       {"Song - " + kKuGouMusic + " ", ""},
                                       {"A - B - C - " + kKuGouMusic + " x", "B - C"},
                                       {"Artist -  - " + kKuGouMusic + " ", ""},
                                       // C4 20 is one character, so the first " - " is the right marker's.
                                       {"\xC4 - Song - " + kKuGouMusic + " ", ""},
                                       {"Artist - Song" + std::string(1, '\0') + " - " + kKuGouMusic + " ", ""},
                                       {"", ""},
                                   });
}

// Only the ASCII '(' counts, and the blank before it is kept. Without a '(', or with one at the
// very start, the result is empty rather than the whole text.
TEST(TextBeforeParenthesis, CutsAtTheAsciiParenthesis) {
  ExpectRule(TextBeforeParenthesis, {
                                        {"Song (Live)", "Song "},
                                        {"(Live) Song", ""},
                                        {"Song\xA3\xA8Live\xA3\xA9", ""},  // "Song（Live）"
                                        {"Song", ""},
                                    });
}

// The cut needs "- " with a blank after the dash, so "Song -Artist" gives "" and "A-B - C" keeps
// its first dash. Like the parenthesis rule, no match gives "".
TEST(TextBeforeDash, CutsAtDashBlankKeepingTheBlankBefore) {
  ExpectRule(TextBeforeDash, {
                                 {"Song - Artist", "Song "},
                                 {"Song -Artist", ""},
                                 {"- Song", ""},
                                 {"A-B - C", "A-B "},
                                 // A byte-wise search would give C4.
                                 {kDashInsideCharacter, ""},
                             });
}

// The cut is at the first ".mp3", so "a.mp3.mp3" gives "a". Matching is case-sensitive, and a name
// without the extension gives "", not the name.
TEST(TextLeftOf, CutsTheMp3Extension) {
  ExpectRule([](const std::string& name) { return TextLeftOf(name, kMp3Extension); }, {
                                                                                          {"Song.mp3", "Song"},
                                                                                          {"Song.MP3", ""},
                                                                                          {"a.mp3.mp3", "a"},
                                                                                          {".mp3", ""},
                                                                                      });
}

// In "a-b(c)-d(e", the first '-' is at 2 and the first '(' after it is at 4, which gives "b". A
// right marker that occurs only before or overlapping the left one, or not at all, gives "".
TEST(TextBetween, CutsBetweenFirstLeftAndNextRight) {
  struct Case {
    std::string text;
    std::string left;
    std::string right;
    std::string expected;
  };
  const std::string quote = kQuoteStandIn;
  const std::vector<Case> cases = {
      {"x-(y", "-", "(", ""},
      {"a-b(c)-d(e", "-", "(", "b"},
      // The right marker is sought after the left one only.
      {"a-b", "a-", "-b", ""},
      {"ab-", "-", "x", ""},
      {"say \"hello\" now", quote, quote, "hello"},
      {"x\"\"word!", quote + quote, "!", "word"},
      // C4 23 is one character, so this "#引号" stands for nothing.
      {"\xC4" + quote + "word!", "\xC4" + quote, "!", "word"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected) << c.text;
  }
}

// The last " - " counts only if text follows it. In "a - b - " the final occurrence ends on the
// last byte and is ignored, so the cut falls after the first occurrence and gives "b - ". The text
// " - " alone gives "".
TEST(TextRightOfLast, IgnoresAnOccurrenceEndingOnTheLastByte) {
  ExpectRule([](const std::string& text) { return TextRightOfLast(text, " - "); }, {
                                                                                       {"a - b - c", "c"},
                                                                                       {"a - b - ", "b - "},
                                                                                       {"a - x", "x"},
                                                                                       {" - ", ""},
                                                                                       {"", ""},
                                                                                   });
}

// "Singer-Title(Live)" yields the text between '-' and '(', which is "Title". "Singer -
// Title(Live)" makes the same cut and keeps the leading blank. "Singer - Title" has no '(', so the
// rule falls back to the text after the last " - ". When neither cut yields text, the result is
// the three blanks of kCacheFileFallbackSongName.
TEST(ExtractSongNameFromCacheFile, FallsBackFromDashToLastSpacedDashToBlanks) {
  ExpectRule(ExtractSongNameFromCacheFile, {
                                               {"Singer-Title(Live)", "Title"},
                                               {"Singer - Title(Live)", " Title"},
                                               {"Singer - Title", "Title"},
                                               {"A(B)-C", "   "},
                                               {"Singer - ", "   "},
                                               {"Title", "   "},
                                               {"", "   "},
                                           });
}

// Only the ASCII space and the full-width blank are trimmed, and the text is walked by character,
// so tabs and line breaks stay. An incomplete last character is dropped, but trimming does not go
// on past it: in 78 A1 A1 A1 the full-width blank before the lone A1 stays. A zero byte ends the
// text, so " a \0 b " trims to "a".
TEST(TrimBlanks, DropsAsciiAndFullWidthBlanksAtBothEnds) {
  const std::string fullWidthBlank = "\xA1\xA1";  // "　"
  ExpectRule(TrimBlanks, {
                             {"  Song  ", "Song"},
                             {fullWidthBlank + "Song" + fullWidthBlank, "Song"},
                             {" " + fullWidthBlank + " a b " + fullWidthBlank + " ", "a b"},
                             {"\tSong\n", "\tSong\n"},
                             {"   ", ""},
                             {fullWidthBlank + fullWidthBlank, ""},
                             {"", ""},
                             // The incomplete C4 goes; the blank before it stays.
                             {Bytes({0x61, 0x62, 0x20, 0xC4}), Bytes({0x61, 0x62, 0x20})},
                             {Bytes({0x78, 0xA1, 0xA1, 0xA1}), Bytes({0x78, 0xA1, 0xA1})},
                             // A1 20 is one character, so neither its 20 nor the A1 A1 bytes are blanks.
                             {Bytes({0xB0, 0xA1, 0xA1, 0x20}), Bytes({0xB0, 0xA1, 0xA1, 0x20})},
                             {WithZeros(" a \0 b "), "a"},
                         });
}

}  // namespace
