// Runs every song-name rule on fuzzed texts, markers and bounds and checks what must hold for any
// input: results lie inside the text, searches land on character starts, the rules agree with
// the searches they are built on, and trimming leaves no blank at either end.
//
// Input: from the end, a kind byte and four bytes for each of start and limit; from the front,
// the text, the marker, the left and the right marker, each ended by a backslash and one more
// byte (a doubled backslash is a literal one).
#include "watcher/song_name_rules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gbk_text.h"

#define CHECK(condition)                                                                 \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace {

// What the rules read of a text: the bytes up to its first zero byte.
std::string Terminated(const std::string& bytes) { return std::string(bytes.c_str()); }

// Whether index is a character start when reading text from index from.
bool IsCharacterStart(const std::string& text, size_t from, size_t index) {
  size_t p = from;
  while (p < index) p += GbkCharacterLength(text, p);
  return p == index;
}

// Index of the last character of text read from its start (text must not be empty).
size_t LastCharacterStart(const std::string& text) {
  size_t last = 0;
  for (size_t p = 0; p < text.size(); p += GbkCharacterLength(text, p)) last = p;
  return last;
}

bool EndsInIncompleteCharacter(const std::string& text) {
  return !text.empty() && LastCharacterStart(text) == text.size() - 1 && IsGbkLeadByte(text.back());
}

bool IsBlankAt(const std::string& text, size_t p) { return text[p] == ' ' || text.compare(p, 2, "\xA1\xA1") == 0; }

bool OccursAt(const std::string& text, const std::string& marker, int64_t position) {
  return position >= 1 && static_cast<size_t>(position) - 1 <= text.size() &&
         text.compare(position - 1, marker.size(), marker) == 0;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool IsPrefix(const std::string& text, const std::string& part) { return text.compare(0, part.size(), part) == 0; }

bool HasNoZeroByte(const std::string& result) { return result.find('\0') == std::string::npos; }

void CheckSearchText(const std::string& text, const std::string& marker, int32_t start) {
  const int32_t found = SearchText(text, marker, start);
  if (found == -1) return;
  const int64_t from = start < 1 ? 1 : start;
  CHECK(found >= from);
  CHECK(OccursAt(text, marker, found));
  CHECK(IsCharacterStart(text, from - 1, found - 1));
  // The first occurrence: cut the text just before this one ends and none is left.
  const size_t hitEnd = static_cast<size_t>(found) - 1 + marker.size();
  CHECK(SearchText(text.substr(0, hitEnd - 1), marker, start) == -1);
}

void CheckSearchTextBackward(const std::string& text, const std::string& marker, int32_t limit) {
  const int32_t found = SearchTextBackward(text, marker, limit);
  CHECK((SearchText(text, marker, 1) == -1) ==
        (SearchTextBackward(text, marker, static_cast<int32_t>(text.size())) == -1));
  if (found == -1) return;
  const size_t region = std::min(static_cast<size_t>(limit), text.size());
  CHECK(OccursAt(text, marker, found));
  CHECK(found - 1 + marker.size() <= region);
  CHECK(IsCharacterStart(text, 0, found - 1));
  // The last occurrence: the next one, searched from the next character start, ends beyond.
  const int32_t nextCharacter = found + static_cast<int32_t>(GbkCharacterLength(text, found - 1));
  const int32_t next = SearchText(text, marker, nextCharacter);
  CHECK(next == -1 || next - 1 + marker.size() > region);
}

void CheckTextLeftOf(const std::string& text, const std::string& marker) {
  const std::string left = TextLeftOf(text, marker);
  const int32_t found = SearchText(text, marker, 1);
  CHECK(HasNoZeroByte(left));
  CHECK(IsPrefix(text, left));
  CHECK(left.size() == (found == -1 ? 0 : static_cast<size_t>(found) - 1));
  CHECK(SearchText(left, marker, 1) == -1);
}

void CheckTextBetween(const std::string& text, const std::string& left, const std::string& right) {
  const std::string between = TextBetween(text, left, right);
  CHECK(HasNoZeroByte(between));
  CHECK(between.size() <= text.size());
  CHECK(Contains(text, between));
  if (Contains(left, "#") || Contains(right, "#")) return;
  // Markers without a quote stand-in are used as they are.
  int32_t from = SearchText(text, left, 1);
  if (from == -1) {
    CHECK(between.empty());
    return;
  }
  from += static_cast<int32_t>(left.size());
  const int32_t until = SearchText(text, right, from);
  CHECK(between == (until == -1 ? std::string() : text.substr(from - 1, until - from)));
}

void CheckTextRightOfLast(const std::string& text, const std::string& marker) {
  const std::string right = TextRightOfLast(text, marker);
  CHECK(HasNoZeroByte(right));
  const int32_t last = SearchTextBackward(text, marker, static_cast<int32_t>(text.size()) - 1);
  CHECK(right.empty() == (last == -1));
  if (right.empty()) return;
  CHECK(right.size() < text.size());
  CHECK(text.compare(text.size() - right.size(), right.size(), right) == 0);
  CHECK(OccursAt(text, marker, last));
  CHECK(last - 1 + marker.size() + right.size() == text.size());
}

void CheckKuGouSongName(const std::string& title) {
  const std::string song = ExtractKuGouSongName(title);
  CHECK(song == TextBetween(title, kKuGouLeftMarker, kKuGouRightMarker));
  if (song.empty()) return;
  const int32_t left = SearchText(title, kKuGouLeftMarker, 1);
  CHECK(left != -1);
  const size_t songAt = left - 1 + std::string(kKuGouLeftMarker).size();
  CHECK(title.compare(songAt, song.size(), song) == 0);
  CHECK(OccursAt(title, kKuGouRightMarker, static_cast<int64_t>(songAt + song.size()) + 1));
}

void CheckCacheFileSongName(const std::string& baseName) {
  const std::string song = ExtractSongNameFromCacheFile(baseName);
  CHECK(!song.empty());
  CHECK(HasNoZeroByte(song));
  CHECK(song == kCacheFileFallbackSongName || Contains(baseName, song));
  const std::string between = TextBetween(baseName, kCacheFileLeftMarker, kParenthesisMarker);
  if (!between.empty()) CHECK(song == between);
}

// Whether text[from, until) holds blank characters only; from is a character start.
bool AllBlanks(const std::string& text, size_t from, size_t until) {
  for (size_t p = from; p < until; p += GbkCharacterLength(text, p)) {
    if (!IsBlankAt(text, p)) return false;
  }
  return true;
}

void CheckTrimBlanks(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  CHECK(HasNoZeroByte(trimmed));
  // Only blanks (and a final incomplete character) are cut off, at both ends.
  size_t keptFrom = 0;
  while (keptFrom < text.size() && IsBlankAt(text, keptFrom)) {
    keptFrom += GbkCharacterLength(text, keptFrom);
  }
  const size_t keptUntil = keptFrom + trimmed.size();
  const size_t end = EndsInIncompleteCharacter(text) ? text.size() - 1 : text.size();
  CHECK(keptUntil <= end);
  CHECK(text.compare(keptFrom, trimmed.size(), trimmed) == 0);
  CHECK(AllBlanks(text, keptUntil, end));
  if (trimmed.empty()) return;
  CHECK(!IsBlankAt(trimmed, 0));
  CHECK(!EndsInIncompleteCharacter(trimmed));
  if (EndsInIncompleteCharacter(text)) {
    // The incomplete character goes instead of the blanks before it; a second trim takes them.
    CHECK(TrimBlanks(trimmed) == TrimBlanks(text.substr(0, text.size() - 1)));
  } else {
    CHECK(!IsBlankAt(trimmed, LastCharacterStart(trimmed)));
    CHECK(TrimBlanks(trimmed) == trimmed);
  }
}

int32_t Bound(uint8_t kind, uint32_t raw, size_t textLength) {
  if (kind < 32) return static_cast<int32_t>(raw);
  // Mostly near the text, where the off-by-one cases are.
  return static_cast<int32_t>(raw % (textLength + 7)) - 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t startKind = input.ConsumeIntegral<uint8_t>();
  const uint32_t startRaw = input.ConsumeIntegral<uint32_t>();
  const uint8_t limitKind = input.ConsumeIntegral<uint8_t>();
  const uint32_t limitRaw = input.ConsumeIntegral<uint32_t>();
  const std::string rawText = input.ConsumeRandomLengthString();
  const std::string rawMarker = input.ConsumeRandomLengthString();
  const std::string rawLeft = input.ConsumeRandomLengthString();
  const std::string rawRight = input.ConsumeRandomLengthString();

  // Every rule must read a zero byte as the end of its text.
  const std::string text = Terminated(rawText);
  const std::string marker = Terminated(rawMarker);
  const int32_t start = Bound(startKind, startRaw, text.size());
  const int32_t limit = Bound(limitKind, limitRaw, text.size());
  CHECK(SearchText(rawText, rawMarker, start) == SearchText(text, marker, start));
  CHECK(SearchTextBackward(rawText, rawMarker, limit) == SearchTextBackward(text, marker, limit));
  CHECK(TextBetween(rawText, rawLeft, rawRight) == TextBetween(text, Terminated(rawLeft), Terminated(rawRight)));
  CHECK(TrimBlanks(rawText) == TrimBlanks(text));
  CHECK(ExtractKuGouSongName(rawText) == ExtractKuGouSongName(text));
  CHECK(ExtractSongNameFromCacheFile(rawText) == ExtractSongNameFromCacheFile(text));

  CheckSearchText(text, marker, start);
  CheckSearchTextBackward(text, marker, limit);
  CheckTextLeftOf(text, marker);
  CHECK(TextBeforeParenthesis(text) == TextLeftOf(text, kParenthesisMarker));
  CHECK(TextBeforeDash(text) == TextLeftOf(text, kNetEaseDashMarker));
  CHECK(TextLeftOf(text, kMp3Extension).size() <= text.size());
  CheckTextBetween(text, Terminated(rawLeft), Terminated(rawRight));
  CheckTextRightOfLast(text, marker);
  CheckKuGouSongName(text);
  CheckCacheFileSongName(text);
  CheckTrimBlanks(text);
  return 0;
}
