/*
 * Implements the GBK-aware searches and cuts over string views, copying into std::string only for
 * results. Every public entry first passes its texts and markers through AsText, which ends them
 * at the first zero byte and caps them at INT32_MAX bytes. FindFrom and FindLastWithin step by
 * GbkCharacterLength, so matches start only at character starts. LeftOf, Between and RightOfLast
 * are built on them, and the song rules combine those cuts with the header's markers.
 */
#include "watcher/song_name_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/gbk_text.h"

namespace {

// The rules work on views so that a pass of the worker allocates only the texts it returns.
using Text = std::string_view;
constexpr size_t kNotFound = Text::npos;
constexpr size_t kMaxTextLength = std::numeric_limits<int32_t>::max();

Text AsText(Text bytes) {
  // Without a zero byte, find gives npos and the min keeps the whole view; the second min caps the
  // length so that every 1-based position fits in int32_t.
  const size_t terminator = std::min(bytes.find('\0'), bytes.size());
  return bytes.substr(0, std::min(terminator, kMaxTextLength));
}

Text AsText(const std::string& bytes) { return AsText(Text(bytes)); }

// Precondition: position + marker.size() must not pass text.size(); each caller's loop condition
// keeps this.
bool MarkerAt(Text text, size_t position, Text marker) {
  return std::memcmp(text.data() + position, marker.data(), marker.size()) == 0;
}

// First occurrence at a character start at or after from, where the character rule restarts.
size_t FindFrom(Text text, Text marker, size_t from) {
  if (marker.empty()) return kNotFound;
  // After a lead byte the next try is two bytes on, so a marker never matches from a trailing
  // byte; a lead byte in the last position steps past the end and the loop condition stops.
  for (size_t p = from; p + marker.size() <= text.size(); p += GbkCharacterLength(text, p)) {
    if (MarkerAt(text, p, marker)) return p;
  }
  return kNotFound;
}

// Last occurrence at a character start of the whole text that ends within the first region bytes.
size_t FindLastWithin(Text text, Text marker, size_t region) {
  if (marker.empty()) return kNotFound;
  size_t last = kNotFound;
  // Only matches ending within region count: in "a - b - c" with " - " and region 8, matches at 1
  // and 5 both fit and 5 is kept.
  for (size_t p = 0; p + marker.size() <= region; p += GbkCharacterLength(text, p)) {
    if (MarkerAt(text, p, marker)) last = p;
  }
  return last;
}

Text LeftOf(Text text, Text marker) {
  const size_t p = FindFrom(text, marker, 0);
  return p == kNotFound ? Text() : text.substr(0, p);
}

Text Between(Text text, Text left, Text right) {
  const size_t leftAt = FindFrom(text, left, 0);
  if (leftAt == kNotFound) return {};
  const size_t from = leftAt + left.size();
  const size_t rightAt = FindFrom(text, right, from);
  return rightAt == kNotFound ? Text() : text.substr(from, rightAt - from);
}

Text RightOfLast(Text text, Text marker) {
  if (text.empty()) return {};
  // A region one byte short of the text drops a match that ends at the last byte: "a - " with " -
  // " finds nothing and gives the empty text.
  const size_t p = FindLastWithin(text, marker, text.size() - 1);
  return p == kNotFound ? Text() : text.substr(p + marker.size());
}

// Markers of TextBetween may write a double quote as kQuoteStandIn; storage holds the rewritten
// marker when there is one to rewrite.
Text WithQuotes(Text marker, std::string& storage) {
  const Text standIn = kQuoteStandIn;
  if (marker.find(standIn) == kNotFound) return marker;
  storage.reserve(marker.size());
  for (size_t p = 0; p < marker.size();) {
    if (p + standIn.size() <= marker.size() && MarkerAt(marker, p, standIn)) {
      storage += '"';
      p += standIn.size();
    } else {
      // The min stops a lead byte in the last position from appending past the marker's end.
      const size_t width = std::min(GbkCharacterLength(marker, p), marker.size() - p);
      storage.append(marker.substr(p, width));
      p += width;
    }
  }
  return storage;
}

}  // namespace

int32_t SearchText(const std::string& text, const std::string& marker, int32_t start) {
  const Text bytes = AsText(text);
  // A 1-based start becomes a 0-based offset; a start at or past the end, including any start on
  // an empty text, gives -1.
  const size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from >= bytes.size()) return -1;
  const size_t p = FindFrom(bytes, AsText(marker), from);
  return p == kNotFound ? -1 : static_cast<int32_t>(p + 1);
}

int32_t SearchTextBackward(const std::string& text, const std::string& marker, int32_t limit) {
  if (limit <= 0) return -1;
  const Text bytes = AsText(text);
  const size_t region = std::min(static_cast<size_t>(limit), bytes.size());
  const size_t p = FindLastWithin(bytes, AsText(marker), region);
  return p == kNotFound ? -1 : static_cast<int32_t>(p + 1);
}

std::string TextLeftOf(const std::string& text, const std::string& marker) {
  return std::string(LeftOf(AsText(text), AsText(marker)));
}

std::string TextBetween(const std::string& text, const std::string& left, const std::string& right) {
  std::string leftStorage;
  std::string rightStorage;
  return std::string(
      Between(AsText(text), WithQuotes(AsText(left), leftStorage), WithQuotes(AsText(right), rightStorage)));
}

std::string TextRightOfLast(const std::string& text, const std::string& marker) {
  return std::string(RightOfLast(AsText(text), AsText(marker)));
}

std::string TextBeforeParenthesis(const std::string& text) {
  return std::string(LeftOf(AsText(text), kParenthesisMarker));
}

std::string TextBeforeDash(const std::string& text) { return std::string(LeftOf(AsText(text), kNetEaseDashMarker)); }

std::string ExtractKuGouSongName(const std::string& title) {
  return std::string(Between(AsText(title), kKuGouLeftMarker, kKuGouRightMarker));
}

std::string ExtractSongNameFromCacheFile(const std::string& baseName) {
  const Text bytes = AsText(baseName);
  // Between is empty both when a marker is missing and when nothing lies between them; either case
  // falls through to the next rule.
  if (const Text song = Between(bytes, kCacheFileLeftMarker, kParenthesisMarker); !song.empty()) {
    return std::string(song);
  }
  if (const Text song = RightOfLast(bytes, kCacheFileLastMarker); !song.empty()) {
    return std::string(song);
  }
  return kCacheFileFallbackSongName;
}

std::string TrimBlanks(const std::string& text) {
  const Text bytes = AsText(text);
  const Text fullWidthBlank = "\xA1\xA1";  // "　"
  auto blankWidth = [&](size_t p) -> size_t {
    if (bytes[p] == ' ') return 1;
    // The bounds check keeps a lone A1 lead byte at the end from being read as a full-width blank.
    if (p + 2 <= bytes.size() && MarkerAt(bytes, p, fullWidthBlank)) return 2;
    return 0;
  };

  size_t begin = 0;
  while (begin < bytes.size()) {
    const size_t width = blankWidth(begin);
    if (width == 0) break;
    begin += width;
  }

  size_t end = bytes.size();
  size_t blankRun = kNotFound;
  // The walk remembers where the current run of blanks began and forgets it at any other
  // character: in "ab  " the run starts at 2, so the result is "ab".
  for (size_t p = begin; p < bytes.size();) {
    const size_t width = GbkCharacterLength(bytes, p);
    if (p + width > bytes.size()) {
      end = p;  // an incomplete character goes instead of the blanks before it
      blankRun = kNotFound;
      break;
    }
    if (blankWidth(p) == 0) {
      blankRun = kNotFound;
    } else if (blankRun == kNotFound) {
      blankRun = p;
    }
    p += width;
  }
  if (blankRun != kNotFound) end = blankRun;
  return std::string(bytes.substr(begin, end - begin));
}
