/*
 * Looks up an RCDATA resource of the running executable by number and returns a view of its bytes
 * in place; any failed step gives an empty span.
 */
#include "platform/embedded_resource.h"

#include <windows.h>

std::span<const uint8_t> EmbeddedResourceBytes(int resourceId) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!resource) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const uint8_t*>(bytes), SizeofResource(module, resource)};
}
