// Cuts the song name out of the texts that the players expose: the KuGou and 网易云 window titles
// and the Fanxing cache file names. Pure functions; safe on any thread.
//
// Texts are GBK bytes, never decoded. A text ends at its first zero byte: bytes after an embedded
// '\0' are ignored by every rule, in texts and markers alike, and no result holds a zero byte.
// Character rule: a byte of 0x80 or above starts a two-byte character with whatever byte follows;
// a lead byte that is the text's last byte is an incomplete character and the last position a
// scan reaches. Searches try character starts only and compare bytes exactly.
// Positions are 1-based and 32-bit, -1 meaning not found; a text longer than INT32_MAX bytes is
// read as its first INT32_MAX bytes so that every position fits.
// An empty marker (or one that starts with a zero byte) is never found: the searches give -1 and
// the rules built on them give the empty text.
#pragma once

#include <cstdint>
#include <string>

// " - "  left marker of the KuGou title; its last occurrence ends the singer in a cache file name
inline constexpr char kKuGouLeftMarker[] = " - ";
inline constexpr auto& kCacheFileLastMarker = kKuGouLeftMarker;
// " - 酷狗音乐 " (with its final blank)
inline constexpr char kKuGouRightMarker[] = " - \xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6 ";
// The ASCII parenthesis only; the full-width one is no marker.
inline constexpr char kParenthesisMarker[] = "(";
// Ends the song in the 网易云 title; the blank in front of the dash stays with the song.
inline constexpr char kNetEaseDashMarker[] = "- ";
inline constexpr char kCacheFileLeftMarker[] = "-";
// Lower case only: "Song.MP3" has no extension to cut.
inline constexpr char kMp3Extension[] = ".mp3";
// "#引号": stands for a double quote inside the markers of TextBetween.
inline constexpr char kQuoteStandIn[] = "#\xD2\xFD\xBA\xC5";
// A cache file name without a recognisable song gives three blanks, not the empty text.
inline constexpr char kCacheFileFallbackSongName[] = "   ";

// The searches and cuts up to TextRightOfLast are the building blocks of the rules further down;
// outside this file only tests and the fuzzer call them.

// Position of the first occurrence of marker at a character start at or after start (a start
// below 1 counts as 1; the character rule restarts at the start byte), or -1.
int32_t SearchText(const std::string& text, const std::string& marker, int32_t start);

// Position of the last occurrence (character starts counted from the first byte) that lies wholly
// within the first limit bytes, or -1; a limit of 0 or less finds nothing.
int32_t SearchTextBackward(const std::string& text, const std::string& marker, int32_t limit);

// The text before the first occurrence of marker; empty when there is none.
std::string TextLeftOf(const std::string& text, const std::string& marker);

// The text between the first left marker and the next right marker after it; empty when either
// is missing. Inside both markers each kQuoteStandIn becomes a double quote.
std::string TextBetween(const std::string& text, const std::string& left, const std::string& right);

// The text after the last occurrence of marker that ends before the text's last byte (so the
// result is never empty when one is found); empty when there is none.
std::string TextRightOfLast(const std::string& text, const std::string& marker);

std::string TextBeforeParenthesis(const std::string& text);
std::string TextBeforeDash(const std::string& text);

// The song between the title's first " - " and the next " - 酷狗音乐 ", or the empty text.
std::string ExtractKuGouSongName(const std::string& title);

// The song in a cache file's base name (without ".mp3"): between the first "-" and the next "(",
// else after the last " - ", else kCacheFileFallbackSongName. Not trimmed.
std::string ExtractSongNameFromCacheFile(const std::string& baseName);

// Drops ASCII blanks and full-width blanks (A1 A1) at both ends. A trailing incomplete character
// is dropped instead of the blanks in front of it, so those stay.
std::string TrimBlanks(const std::string& text);
