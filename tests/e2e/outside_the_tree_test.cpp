// A program built outside this tree, on the menu system as installed, configured by KALIDORO.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/face_program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/terminal/pc_colours.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::BlockOf;
using e2e::kMarker;
using e2e::Quote;
using e2e::Shell;
using e2e::TmuxRun;
namespace fs = std::filesystem;

// Builds the example on the library installed into a scratch prefix, as a user would, with
// warnings as errors to keep it free of them; its executable, or an empty path after a failure
// (reported).
fs::path BuildOutside(const fs::path& scratch) {
  int status = -1;
  const std::string install =
      Shell("cmake --install " + Quote(KALIDORO_BINARY_DIR) + " --prefix " +
                Quote((scratch / "prefix").string()) + " --component zebmenu 2>&1",
            &status);
  if (status != 0) {
    ADD_FAILURE() << install;
    return {};
  }
  // The package config hands the program none of this tree's warning or checker flags.
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "prefix")) {
    if (entry.path().parent_path().filename() != "ZebMenu") continue;
    const std::string config = e2e::ReadFile(entry.path());
    for (const char* flag : {"-fsanitize", "-W"}) {
      EXPECT_EQ(config.find(flag), std::string::npos) << flag << " in " << entry.path();
    }
  }
  const std::string configure =
      Shell("cmake -S " + Quote(std::string(KALIDORO_SOURCE_DIR) + "/examples/minimal") + " -B " +
                Quote((scratch / "build").string()) +
                " -DCMAKE_PREFIX_PATH=" + Quote((scratch / "prefix").string()) +
                " -DCMAKE_CXX_COMPILER=" + Quote(KALIDORO_CXX_COMPILER) +
                " -DCMAKE_BUILD_TYPE=" + KALIDORO_BUILD_TYPE + " -DCMAKE_EXE_LINKER_FLAGS=" +
                Quote(KALIDORO_SANITIZE_FLAGS) + " -DCMAKE_CXX_FLAGS=" + Quote("-Wall -Wextra") +
                " -DCMAKE_COMPILE_WARNING_AS_ERROR=ON 2>&1",
            &status);
  if (status != 0) {
    ADD_FAILURE() << configure;
    return {};
  }
  const std::string build =
      Shell("cmake --build " + Quote((scratch / "build").string()) + " 2>&1", &status);
  if (status != 0) {
    ADD_FAILURE() << build;
    return {};
  }
  return scratch / "build" / "HALLO.EXE";
}

// HALLO.EXE started from a copy of the program directory; empty once its bar's "INFO" shows in
// the text colour attr.
std::string StartsWithBarText(const std::string& exe, std::uint8_t attr) {
  TmuxRun run(
      25, 80, "",
      [&exe](const fs::path& dir) {
        std::ofstream(dir / "HALLO.EXE", std::ios::binary | std::ios::trunc) << exe;
        fs::permissions(dir / "HALLO.EXE", fs::perms::owner_all);
      },
      "HALLO.EXE");
  run.Go();
  const pcfacts::Look style = pcfacts::LookOf(attr, false, false);
  return run.WaitUntil([&]() -> std::string {
    const vt::Model screen = run.Screen();
    // " HALLO  INFO ": the N of INFO in column 10.
    const vt::Cell& cell = screen.at(0, 9);
    if (cell.ch == U'N' && cell.fg == style.fg && cell.bg == style.bg) return "";
    return run.Text();
  });
}

TEST(OutsideTheTree, AProgramOnTheInstalledLibraryFindsItsBlockAndKalidoroConfiguresIt) {
  SKIP_WITHOUT_TMUX();
  const fs::path scratch = e2e::FreshDir("outside");
  const fs::path built = BuildOutside(scratch);
  ASSERT_FALSE(built.empty());
  const std::string original = e2e::ReadFile(built);
  // Its block is there once, never configured: it starts with its own default look, whose
  // bar text is black on light grey.
  ASSERT_EQ(BlockOf(original), kMarker + std::string(45, '@'));
  EXPECT_EQ(original.find(kMarker, original.find(kMarker) + 1), std::string::npos);
  EXPECT_EQ(StartsWithBarText(original, 0x70), "");
  // A choice, its box, and Alt+X.
  EXPECT_EQ(e2e::ChoiceBoxAndAltX(original, "HALLO.EXE", " HALLO  INFO", "Grüß Gott",
                                  "Guten Tag aus HALLO.EXE!"),
            "");

  // KALIDORO saves its own look into it: the delivered default, whose bar text is black on
  // cyan.
  std::string configured;
  {
    TmuxRun run(25, 80, "", [&original](const fs::path& dir) {
      e2e::NotFirstStart(dir);
      std::ofstream(dir / "HALLO.EXE", std::ios::binary) << original;
    });
    e2e::ShowsAsOnThePc(run, {e2e::InstallCommand('S', "hallo")});
    configured = e2e::ReadFile(run.dir() / "HALLO.EXE");
  }
  const std::string block = BlockOf(configured);
  ASSERT_EQ(block.size(), 53u);
  EXPECT_EQ(static_cast<std::uint8_t>(block[8]), 0x01) << "the bar's frame style";
  EXPECT_EQ(static_cast<std::uint8_t>(block[11]), 0x30) << "the bar's text colour";
  EXPECT_EQ(StartsWithBarText(configured, 0x30), "");
  fs::remove_all(scratch);
}

}  // namespace
