/*
 * Case-insensitive text tests for the window and process searches; they step through GBK text one
 * character at a time, so no second byte of a two-byte character is folded or matched as a start.
 */
#include "app/single_instance_text.h"

#include "platform/gbk_text.h"

std::string LowerAsciiLetters(std::string_view text) {
  std::string lowered(text);
  for (size_t at = 0; at < lowered.size(); at += GbkCharacterLength(text, at)) {
    if (lowered[at] >= 'A' && lowered[at] <= 'Z') lowered[at] = static_cast<char>(lowered[at] - 'A' + 'a');
  }
  return lowered;
}

bool ContainsTextPart(std::string_view text, std::string_view part) {
  if (part.empty()) return !text.empty();
  const std::string loweredText = LowerAsciiLetters(text);
  const std::string loweredPart = LowerAsciiLetters(part);
  const std::string_view searched(loweredText);
  // Steps by the original text's character lengths, which lowering leaves unchanged. Example: part
  // "ab" in "XAB" matches at byte 1, but a part never matches from the second byte of a two-byte
  // character.
  for (size_t at = 0; at < searched.size(); at += GbkCharacterLength(text, at)) {
    if (searched.substr(at).starts_with(loweredPart)) return true;
  }
  return false;
}

bool SameExecutableName(std::string_view name, std::string_view wanted, bool caseSensitive) {
  if (caseSensitive) return name == wanted;
  return LowerAsciiLetters(name) == LowerAsciiLetters(wanted);
}
