// Draws the program's icons and writes them as .ico files (16, 32 and 48 pixels, 32 bits) into
// the folder given, normally resources/.

#include "canvas.h"
#include "ico_file.h"
#include "icon_designs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  for (const IconDesign& design : AllIconDesigns()) {
    std::vector<IconImage> images;
    for (const int size : {16, 32, 48}) {
      Canvas canvas(size, kDesignSize);
      design.draw(canvas);
      images.push_back({size, canvas.ToBgra()});
    }
    const std::vector<uint8_t> file = EncodeIconFile(images);
    const std::filesystem::path path = folder / design.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
