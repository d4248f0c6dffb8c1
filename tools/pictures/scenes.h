// The screens the README shows, made by the program itself: it runs headless from a copy of
// its program directory, on a fixed day, and the screen is drawn as a VGA draws it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/text_picture.h"

namespace pictures {

struct Scene {
  std::string name;  // the picture's file name without ".png"
  std::string what;  // for messages
};

// The start screen, the colour chart and the file reader.
const std::vector<Scene>& Scenes();

// The scene drawn from a run of the program in programDir (which stays as it is); nothing
// when the program could not be run there, with error saying why.
std::optional<zeb::host::vga::Picture> Draw(const Scene& scene,
                                            const std::filesystem::path& programDir,
                                            const zeb::host::vga::ConsoleFont& font,
                                            std::string& error);

}  // namespace pictures
