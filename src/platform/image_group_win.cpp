#include "platform/image_group.h"

#include <optional>

#include "platform/image_group_icon_file.h"

namespace {

// The version of the icon format that CreateIconFromResourceEx expects.
constexpr DWORD kIconFormatVersion = 0x00030000;

}  // namespace

void ImageGroup::Create(int imageSize) {
  images_.clear();
  imageSize_ = imageSize;
}

int ImageGroup::LoadFromBytes(std::span<const uint8_t> iconFile) {
  if (imageSize_ == 0) return -1;
  std::optional<IconFileImage> image = FindIconFileImage(iconFile, imageSize_);
  if (!image) return -1;
  // The function only reads the bytes, whatever its parameter type says.
  UniqueIcon icon(CreateIconFromResourceEx(const_cast<BYTE*>(image->bytes.data()),
                                           static_cast<DWORD>(image->bytes.size()), TRUE, kIconFormatVersion,
                                           imageSize_, imageSize_, LR_DEFAULTCOLOR));
  if (!icon) return -1;
  images_.push_back(std::move(icon));
  return static_cast<int>(images_.size());
}

HICON ImageGroup::Handle(int index) const {
  if (index < 1 || index > static_cast<int>(images_.size())) return NoImage();
  return images_[static_cast<size_t>(index) - 1].Get();
}
