// The two marker searches against a plainly written scan, on random GBK-like texts.
#include "watcher/song_name_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>

#include "platform/gbk_text.h"

namespace {

// The text up to its first zero byte.
std::string Terminated(const std::string& bytes) { return std::string(bytes.c_str()); }

// Every character start of text when reading begins at byte index from.
std::vector<int64_t> CharacterStarts(const std::string& text, int64_t from) {
  // from is a 0-based byte index. GbkCharacterLength sets each step, so a from in the middle of a
  // character starts a fresh walk on that byte, the same way the searches restart at their start
  // byte.
  std::vector<int64_t> starts;
  int64_t p = from;
  while (p < static_cast<int64_t>(text.size())) {
    starts.push_back(p);
    p += static_cast<int64_t>(GbkCharacterLength(text, static_cast<size_t>(p)));
  }
  return starts;
}

bool OccursAt(const std::string& text, const std::string& marker, int64_t p) {
  // The sum is done in int64_t, and substr is reached only when the marker fits inside the text.
  return p + static_cast<int64_t>(marker.size()) <= static_cast<int64_t>(text.size()) &&
         text.substr(p, marker.size()) == marker;
}

// This is the reference for SearchText. Both strings are cut at their first zero byte, and an
// empty marker is never found. The 1-based start becomes a byte index, with anything below 1
// counted as 1; the max is taken in int64_t, so INT32_MIN needs no special case. The result is the
// first character start with a hit, as a 1-based position.
int32_t ReferenceSearch(const std::string& textBytes, const std::string& markerBytes, int32_t start) {
  const std::string text = Terminated(textBytes);
  const std::string marker = Terminated(markerBytes);
  if (marker.empty()) return -1;
  for (int64_t p : CharacterStarts(text, std::max<int64_t>(start, 1) - 1)) {
    if (OccursAt(text, marker, p)) return static_cast<int32_t>(p + 1);
  }
  return -1;
}

int32_t ReferenceSearchBackward(const std::string& textBytes, const std::string& markerBytes, int32_t limit) {
  const std::string text = Terminated(textBytes);
  const std::string marker = Terminated(markerBytes);
  if (marker.empty()) return -1;
  // region is the text cut to limit bytes, clamped to 0 through size, so OccursAt rejects any hit
  // that runs past the limit. Character starts still come from the whole text, walked from byte 0.
  // last keeps the latest hit.
  const std::string region = text.substr(0, std::clamp<int64_t>(limit, 0, text.size()));
  int32_t last = -1;
  for (int64_t p : CharacterStarts(text, 0)) {
    if (OccursAt(region, marker, p)) last = static_cast<int32_t>(p + 1);
  }
  return last;
}

class GbkLikeBytes {
 public:
  // A fixed seed makes the whole run repeatable, so a reported round can be replayed.
  explicit GbkLikeBytes(uint32_t seed) : random_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Out of 100 draws, about 40 are ASCII bytes that the markers use, 25 are chosen high bytes, 25
  // are any byte from 0x80 up, 3 are zero bytes and 7 are any byte. This makes two-byte
  // characters, stray lead bytes and early text ends all frequent.
  char Byte() {
    static const unsigned char kAscii[] = {' ', '-', '(', '.', '#', 'a', 'b', '\t'};
    static const unsigned char kHigh[] = {0xA1, 0xC4, 0xB7, 0xB9, 0xD2, 0x80, 0xFF};
    const int kind = Below(100);
    if (kind < 40) return static_cast<char>(kAscii[Below(sizeof kAscii)]);
    if (kind < 65) return static_cast<char>(kHigh[Below(sizeof kHigh)]);
    if (kind < 90) return static_cast<char>(0x80 + Below(0x80));
    if (kind < 93) return '\0';
    return static_cast<char>(Below(0x100));
  }

  std::string Text(int maxLength) {
    // The length runs from 0 to maxLength inclusive, so empty texts occur.
    std::string text(Below(maxLength + 1), ' ');
    for (char& byte : text) byte = Byte();
    return text;
  }

  // Often a piece of the text itself, cut anywhere, so that hits and near-hits happen.
  std::string Marker(const std::string& text) {
    // Six draws in ten take up to four bytes from the text, and substr shortens the piece at the
    // end of the text. Three in ten are random texts of up to three bytes, which may be empty. The
    // last one in ten is kKuGouRightMarker.
    const int kind = Below(10);
    if (kind < 6 && !text.empty()) {
      const int from = Below(static_cast<int>(text.size()));
      return text.substr(from, 1 + Below(4));
    }
    if (kind < 9) return Text(3);
    return std::string(kKuGouRightMarker);
  }

  int32_t Bound(const std::string& text) {
    const int kind = Below(20);
    if (kind == 0) return INT32_MIN;
    if (kind == 1) return INT32_MAX;
    // The bound is INT32_MIN or INT32_MAX one time in ten. Otherwise Below gives 0 to size+7, so
    // the bound runs from -3 to size+4 and covers negative, zero, in-range and past-the-end
    // values.
    return Below(static_cast<int>(text.size()) + 8) - 3;
  }

 private:
  std::mt19937 random_;
};

TEST(SongNameSearchProperty, SearchesAgreeWithAPlainScan) {
  GbkLikeBytes random(20240517);
  // ASSERT_EQ stops at the first disagreement, and the round and bound in the message pinpoint the
  // case to replay with the same seed.
  for (int round = 0; round < 30000; ++round) {
    const std::string text = random.Text(48);
    const std::string marker = random.Marker(text);
    for (int boundRound = 0; boundRound < 3; ++boundRound) {
      const int32_t bound = random.Bound(text);
      ASSERT_EQ(SearchText(text, marker, bound), ReferenceSearch(text, marker, bound))
          << "round " << round << ", start " << bound;
      ASSERT_EQ(SearchTextBackward(text, marker, bound), ReferenceSearchBackward(text, marker, bound))
          << "round " << round << ", limit " << bound;
    }
  }
}

}  // namespace
