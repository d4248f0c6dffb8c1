// pictures <program directory> <output directory>: the README's pictures of the screen, made
// by the program itself, as PNG files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/pictures/scenes.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/png_file.h"

using namespace zeb;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pictures <program directory> <output directory>\n", stderr);
    return 2;
  }
  std::string error;
  const auto font = host::vga::FindConsoleFont(16, error);
  if (!font) {
    // Not every machine has console fonts; the pictures are then left as they are.
    std::printf("pictures: none drawn: %s (Debian: apt install kbd)\n", error.c_str());
    return 0;
  }
  std::filesystem::create_directories(argv[2]);
  for (const pictures::Scene& scene : pictures::Scenes()) {
    const auto picture = pictures::Draw(scene, argv[1], *font, error);
    const std::string path = std::string(argv[2]) + "/" + scene.name + ".png";
    if (!picture || !host::vga::WritePng(path, *picture, error)) {
      std::fprintf(stderr, "pictures: %s: %s\n", scene.what.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
