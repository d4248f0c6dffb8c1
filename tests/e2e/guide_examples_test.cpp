// The guide's first program as its reader builds and starts it: a choice, a box and Alt+X in a
// terminal; and its look changed by a look file without a rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/face_program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/terminal/pc_colours.h"

namespace {

namespace fs = std::filesystem;
using e2e::kMarker;

const fs::path kFirst = fs::path(KALIDORO_BINARY_DIR) / "guide" / "guide_first";

// Where the bar's text colour shows once the program has started: row 1 right of " File  Help".
std::string BarTextShowsIn(const std::string& exe, std::uint8_t attr) {
  e2e::TmuxRun run(
      25, 80, "",
      [&exe](const fs::path& dir) {
        std::ofstream(dir / "HELLO.EXE", std::ios::binary | std::ios::trunc) << exe;
        fs::permissions(dir / "HELLO.EXE", fs::perms::owner_all);
      },
      "HELLO.EXE");
  run.Go();
  const pcfacts::Look style = pcfacts::LookOf(attr, false, false);
  return run.WaitUntil([&]() -> std::string {
    const vt::Model screen = run.Screen();
    const vt::Cell& cell = screen.at(0, 40);
    if (run.Text().find(" File  Help") != std::string::npos && cell.fg == style.fg &&
        cell.bg == style.bg) {
      return "";
    }
    return run.Text();
  });
}

TEST(GuideInTerminal, TheFirstProgramGivesItsChoiceShowsItsBoxAndEndsOnAltX) {
  SKIP_WITHOUT_TMUX();
  EXPECT_EQ(e2e::ChoiceBoxAndAltX(e2e::ReadFile(kFirst), "HELLO.EXE", " File  Help", "Hello",
                                  "Hello, world!"),
            "");
}

TEST(GuideInTerminal, ALookFileAppliedToTheFirstProgramIsItsNextStartsLook) {
  SKIP_WITHOUT_TMUX();
  const std::string built = e2e::ReadFile(kFirst);
  // Its block is there once, never configured: the default look's bar, black on light grey.
  ASSERT_EQ(e2e::BlockOf(built), kMarker + std::string(45, '@'));
  EXPECT_EQ(built.find(kMarker, built.find(kMarker) + 1), std::string::npos);
  EXPECT_EQ(BarTextShowsIn(built, 0x70), "");

  const fs::path dir = e2e::FreshDir("guide-look");
  std::ofstream(dir / "HELLO.EXE", std::ios::binary) << built;
  std::ofstream(dir / "look.txt") << "[Menüleiste]\nTextfarbe = 0x4E\n";
  int status = -1;
  const std::string said =
      e2e::Shell("cd " + e2e::Quote(dir.string()) + " && " +
                     e2e::Quote(std::string(KALIDORO_PROGRAM_DIR) + "/KALIDORO.EXE") +
                     " --apply look.txt HELLO.EXE 2>&1",
                 &status);
  ASSERT_EQ(status, 0) << said;
  const std::string applied = e2e::ReadFile(dir / "HELLO.EXE");
  EXPECT_EQ(static_cast<std::uint8_t>(e2e::BlockOf(applied)[11]), 0x4E);
  EXPECT_EQ(BarTextShowsIn(applied, 0x4E), "") << "yellow on red";
  fs::remove_all(dir);
}

}  // namespace
