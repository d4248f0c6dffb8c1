// The guide's first program as its reader builds and starts it: a choice, a box and Alt+X in a
// terminal; its look changed by a look file without a rebuild; and the guide's program for the
// window host in a window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/face_program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/e2e/x_server.h"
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

TEST(GuideInAWindow, TheWindowHostsExampleWaitsInItsWindowUntilEscAnswersItsBox) {
  const fs::path exe = fs::path(KALIDORO_BINARY_DIR) / "guide" / "guide_window_host";
  if (!fs::exists(exe)) GTEST_SKIP() << "this build has no window host";
  const fs::path dir = e2e::FreshDir("guide-window");
  {
    e2e::XServer x(dir);
    x.Run("sh -c " +
          e2e::Quote("cd " + e2e::Quote(dir.string()) +
                     " && SDL_AUDIODRIVER=dummy SDL_VIDEO_X11_WMCLASS=guidewindow "
                     "ASAN_OPTIONS=detect_leaks=0 " +
                     e2e::Quote(exe.string()) + " > out 2> err; echo $? > status") +
          " >/dev/null 2>&1 & true");
    std::string window = e2e::WaitFor([&] {
      std::string id = x.Run("xdotool search --onlyvisible --class guidewindow 2>/dev/null");
      return id.substr(0, id.find('\n'));
    });
    ASSERT_FALSE(window.empty()) << e2e::ReadFile(dir / "err");
    // The message waits: no key, no end.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(dir / "status"));
    x.Run("xdotool key --window " + window + " Escape");
    EXPECT_EQ(e2e::WaitFor([&] { return e2e::ReadLine(dir / "status"); }), "0")
        << e2e::ReadFile(dir / "err");
  }
  fs::remove_all(dir);
}

}  // namespace
