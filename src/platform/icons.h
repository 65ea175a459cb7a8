// Icons made from the bytes of an icon file (.ico), as the resources and the tests hold them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/scoped_win.h"

// The icon file's image that best serves `size` pixels, made at that size; none when the bytes
// make no icon.
UniqueIcon IconFromIconFile(std::span<const uint8_t> iconFile, int size);
