// The screens the README shows, made by the program itself: it runs headless from a copy of
// its program directory, on a fixed day, and the screen is drawn as a VGA draws it.
#pragma once

#include <filesystem>
#include <functional>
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

// Runs the program in a copy of programDir (which stays as it is) up to the scene, and gives
// use the machine with the scene on its screen and the look it is drawn with; false when the
// program could not be run there, with error saying why.
bool Run(const Scene& scene, const std::filesystem::path& programDir,
         const std::function<void(const zeb::pc::Machine&, const zeb::host::vga::TextLook&)>& use,
         std::string& error);

// The scene drawn from a run of the program in programDir (which stays as it is); nothing
// when the program could not be run there, with error saying why.
std::optional<zeb::host::vga::Picture> Draw(const Scene& scene,
                                            const std::filesystem::path& programDir,
                                            const zeb::host::vga::ConsoleFont& font,
                                            std::string& error);

}  // namespace pictures
