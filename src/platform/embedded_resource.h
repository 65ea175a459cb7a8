// Data built into the executable by the resource script.
#pragma once

#include <cstdint>
#include <span>

// The bytes of an RCDATA resource of the executable; empty when there is none. They live as long
// as the process.
std::span<const uint8_t> EmbeddedResourceBytes(int resourceId);
