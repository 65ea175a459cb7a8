// A program-lifetime group of small images, numbered from 1, each made from the bytes of an
// icon file. It owns the icons it hands out; their handles stay valid until it is destroyed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scoped_win.h"

class ImageGroup {
 public:
  // What a handle request for an index outside the group gives.
  static HICON NoImage() { return reinterpret_cast<HICON>(static_cast<INT_PTR>(-1)); }
  static constexpr int kDefaultImageSize = 16;

  // Not yet created: it holds nothing and loads nothing until Create.
  ImageGroup() = default;
  ImageGroup(const ImageGroup&) = delete;
  ImageGroup& operator=(const ImageGroup&) = delete;

  // Makes the group empty, for images of `imageSize` x `imageSize` pixels.
  void Create(int imageSize = kDefaultImageSize);
  // Adds the image of an icon file at the group's size. Its 1-based index, or -1 when the group
  // is not created or the bytes make no icon.
  int LoadFromBytes(std::span<const uint8_t> iconFile);
  // The icon of a 1-based index, or NoImage() when there is none.
  HICON Handle(int index) const;

 private:
  int imageSize_ = 0;  // 0: not yet created
  std::vector<UniqueIcon> images_;
};
