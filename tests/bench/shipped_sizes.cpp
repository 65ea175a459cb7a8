/*
 * Reads the byte sizes of the program and its browser library from the release folder that
 * VELTRIN_RELEASE_BUILD names, after turning that Unix path into a Windows one.
 */
#include <windows.h>

#include <cstdlib>

#include "benches.h"
#include "support/driver.h"

namespace bench {
namespace {

long long FileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return -1;
  // Joins the two 32-bit halves, so sizes above 4 GB come out right. -1 marks a file whose
  // attributes cannot be read.
  return (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

}  // namespace

ShippedSizes MeasureShippedSizes() {
  ShippedSizes sizes;
  const char* folder = std::getenv("VELTRIN_RELEASE_BUILD");
  if (!folder || !*folder) return sizes;
  sizes.folder = folder;
  const std::string windowsFolder = e2e::WindowsPath(folder);
  sizes.programBytes = FileBytes(windowsFolder + "\\vltn.exe");
  sizes.libraryBytes = FileBytes(windowsFolder + "\\src\\browser\\ECef.dll");
  return sizes;
}

}  // namespace bench
