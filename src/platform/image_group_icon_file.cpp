/*
 * Reads the header and directory of an icon file held in memory, picks the entry that best serves
 * a pixel size, and returns a view of that image's bytes inside the given span. Each read is
 * checked against the span before it is made: first the header, then the whole directory, then the
 * chosen image's range.
 */
#include "platform/image_group_icon_file.h"

#include <cstddef>

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;

uint16_t U16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t U32(std::span<const uint8_t> bytes, size_t at) {
  return U16(bytes, at) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

struct Entry {
  int width;
  int height;
  int bitCount;
  uint32_t byteCount;
  uint32_t offset;
};

Entry ReadEntry(std::span<const uint8_t> file, size_t index) {
  // Entry 2 starts at 6 + 2 * 16 = 38, with its bit count at 44, its byte count at 46 and its
  // offset at 50.
  const size_t at = kHeaderSize + index * kEntrySize;
  // A stored 0 means 256 pixels.
  return Entry{.width = file[at] == 0 ? 256 : file[at],
               .height = file[at + 1] == 0 ? 256 : file[at + 1],
               .bitCount = U16(file, at + 6),
               .byteCount = U32(file, at + 8),
               .offset = U32(file, at + 12)};
}

// True when `candidate` serves `size` better than `best`.
bool Better(const Entry& candidate, const Entry& best, int size) {
  const bool candidateExact = candidate.width == size && candidate.height == size;
  const bool bestExact = best.width == size && best.height == size;
  if (candidateExact != bestExact) return candidateExact;
  if (candidateExact) return candidate.bitCount > best.bitCount;
  const bool candidateLarger = candidate.width > size;
  const bool bestLarger = best.width > size;
  // For size 32 with entries of 16, 48 and 64: none is exact, 48 and 64 are larger and beat 16,
  // and 48 wins as the smaller of the two.
  if (candidateLarger != bestLarger) return candidateLarger;
  return candidateLarger ? candidate.width < best.width : candidate.width > best.width;
}

}  // namespace

std::optional<IconFileImage> FindIconFileImage(std::span<const uint8_t> iconFile, int size) {
  if (iconFile.size() < kHeaderSize || U16(iconFile, 0) != 0 || U16(iconFile, 2) != kIconType) return std::nullopt;
  const size_t count = U16(iconFile, 4);
  if (count == 0 || iconFile.size() < kHeaderSize + count * kEntrySize) return std::nullopt;

  Entry best = ReadEntry(iconFile, 0);
  for (size_t index = 1; index < count; ++index) {
    const Entry entry = ReadEntry(iconFile, index);
    if (Better(entry, best, size)) best = entry;
  }
  // Checked as byteCount > size - offset only after offset <= size, so offset + byteCount is never
  // formed and cannot overflow.
  if (best.byteCount == 0 || best.offset > iconFile.size() || best.byteCount > iconFile.size() - best.offset) {
    return std::nullopt;
  }
  return IconFileImage{iconFile.subspan(best.offset, best.byteCount), best.width, best.height};
}
