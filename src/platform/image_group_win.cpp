/*
 * Keeps icons made at one size in a list, where the index handed out is the position plus one;
 * LoadFromBytes refuses to work until Create has set that size.
 */
#include "platform/image_group.h"

#include "platform/icons.h"

void ImageGroup::Create(int imageSize) {
  images_.clear();
  imageSize_ = imageSize;
}

int ImageGroup::LoadFromBytes(std::span<const uint8_t> iconFile) {
  if (imageSize_ == 0) return -1;
  UniqueIcon icon = IconFromIconFile(iconFile, imageSize_);
  if (!icon) return -1;
  images_.push_back(std::move(icon));
  return static_cast<int>(images_.size());
}

HICON ImageGroup::Handle(int index) const {
  if (index < 1 || index > static_cast<int>(images_.size())) return NoImage();
  return images_[static_cast<size_t>(index) - 1].Get();
}
