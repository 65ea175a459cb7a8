#include "platform/icons.h"

#include <optional>

#include "platform/image_group_icon_file.h"

namespace {

// The version of the icon format that CreateIconFromResourceEx expects.
constexpr DWORD kIconFormatVersion = 0x00030000;

}  // namespace

UniqueIcon IconFromIconFile(std::span<const uint8_t> iconFile, int size) {
  std::optional<IconFileImage> image = FindIconFileImage(iconFile, size);
  if (!image) return UniqueIcon();
  // The function only reads the bytes, whatever its parameter type says.
  return UniqueIcon(CreateIconFromResourceEx(const_cast<BYTE*>(image->bytes.data()),
                                             static_cast<DWORD>(image->bytes.size()), TRUE, kIconFormatVersion, size,
                                             size, LR_DEFAULTCOLOR));
}
