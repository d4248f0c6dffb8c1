/*
 * Draws a README picture by running the program on a headless machine until it asks for a key that
 * the script does not have. Draw copies the program directory, sets up the machine with a fixed
 * date, types the scene's keys, runs the program and renders the text screen it leaves. The
 * scene's name decides both the keys and whether the copy still counts as never started.
 */
#include "tools/pictures/scenes.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "shell/program.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace pictures {
namespace fs = std::filesystem;

namespace {

// A copy of the program directory; the first start (which opens the manual) only if wanted.
fs::path CopyOf(const fs::path& programDir, bool firstStart) {
  // Process id and counter together give each call its own directory; one left behind under the
  // same name is removed first.
  static int counter = 0;
  const fs::path dir = fs::temp_directory_path() / ("kal-pictures-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(programDir)) {
    // Subdirectories are not copied.
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  if (!firstStart) {
    // Opened for reading as well as writing, because writing alone would empty the file; this way
    // just its first byte is replaced.
    std::fstream zeb(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::in | std::ios::out);
    zeb.put('\0');  // the settings head's first field
  }
  return dir;
}

}  // namespace

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"start", "the start screen"},
      {"colour-chart", "the colour chart of the second menu level's bar colour"},
      {"file-reader", "the manual in the file reader"},
  };
  return scenes;
}

std::optional<host::vga::Picture> Draw(const Scene& scene, const fs::path& programDir,
                                       const host::vga::ConsoleFont& font, std::string& error) {
  if (!fs::exists(programDir / "KALIDORO.ZEB")) {
    error = "no KALIDORO.ZEB in " + programDir.string();
    return std::nullopt;
  }
  const fs::path dir = CopyOf(programDir, scene.name == "file-reader");
  std::optional<host::vga::Picture> picture;
  {
    // The machine lives in this inner block, so it is gone before its directory is removed.
    pc::MachineConfig config;
    config.exeHostPath = (dir / "KALIDORO.EXE").string();
    config.currentHostDir = dir.string();
    config.countryCode = 49;  // German day names
    host::HeadlessPc pc(config);
    pc.host.SetToday(pc::Date{2026, 12, 23, 3});
    if (scene.name == "colour-chart") pc.host.Type("m").Type("2").Type("b");
    try {
      RunProgram();
    } catch (const host::ScriptEnded&) {
      // Waiting for the next key, with the screen to show.
    }
    // Pointer and cursor are read while the machine still exists, as is the screen.
    host::vga::TextLook look;
    look.pointer = pc.machine.mouse.shown();
    look.cursor = pc.machine.video.cursorVisible();
    picture = host::vga::RenderText(pc.machine, font, look);
  }
  fs::remove_all(dir);
  return picture;
}

}  // namespace pictures
