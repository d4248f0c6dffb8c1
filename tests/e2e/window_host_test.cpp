// The program in its window host, a VGA text screen under Xvfb: what it shows, pixel for
// pixel, against the expected cells drawn with the same font; a click, the wheel; a larger
// window.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include "shell/program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/e2e/x_server.h"
#include "tests/terminal/pc_colours.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/text_picture.h"

using namespace zeb;

namespace {

using e2e::Quote;
namespace fs = std::filesystem;

// KALIDORO.EXE with KAL_HOST=window in an X server of its own; sound goes to SDL's silent
// device unless told otherwise; launcher, when given, starts it (with a limit, say).
class WindowRun {
 public:
  explicit WindowRun(const std::string& sound = "SDL_AUDIODRIVER=dummy",
                     const std::string& launcher = "")
      : dir_(e2e::CopyProgramDir("window")), x_(dir_) {
    e2e::NotFirstStart(dir_);
    x_.Run("sh -c " +
           Quote("cd " + Quote(dir_.string()) + " && KAL_HOST=window " + sound +
                 " SDL_VIDEO_X11_WMCLASS=kalwindow ASAN_OPTIONS=detect_leaks=0 " + launcher +
                 " ./KALIDORO.EXE > out 2> err; echo $? > status") +
           " >/dev/null 2>&1 & true");
    window_ = e2e::WaitFor([&] {
      std::string id = x_.Run("xdotool search --onlyvisible --class kalwindow 2>/dev/null");
      while (!id.empty() && id.back() == '\n') id.pop_back();
      return id.substr(0, id.find('\n'));
    });
  }
  ~WindowRun() { fs::remove_all(dir_); }

  const fs::path& dir() const { return dir_; }
  const std::string& window() const { return window_; }
  const e2e::XServer& x() const { return x_; }
  std::optional<host::vga::Picture> Picture() const {
    return e2e::WindowPicture(x_, window_, dir_ / "shot.xwd");
  }
  std::string File(const std::string& name) const { return e2e::ReadLine(dir_ / name); }

 private:
  fs::path dir_;
  e2e::XServer x_;
  std::string window_;
};

// What the headless PC shows after script, drawn as the window draws it.
host::vga::Picture Expected(const fs::path& dir, const host::vga::ConsoleFont& font,
                            const e2e::Script& script) {
  host::vga::Picture picture;
  e2e::Headless(dir, "", script, 25, 80, RunProgram, "KALIDORO.EXE",
                [&](const pc::Machine& machine) {
                  host::vga::TextLook look;
                  look.cursor = machine.video.cursorVisible();
                  look.pointer = machine.mouse.shown();
                  picture = host::vga::RenderText(machine, font, look);
                });
  return picture;
}

// Empty when the window shows picture at scale from (left, top), else the first difference.
std::string Shows(const host::vga::Picture& shot, const host::vga::Picture& picture, int scale,
                  int left, int top) {
  if (shot.width < left + picture.width * scale || shot.height < top + picture.height * scale) {
    return "the window is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
  }
  for (int y = 0; y < picture.height * scale; ++y) {
    for (int x = 0; x < picture.width * scale; ++x) {
      const auto at = [](const host::vga::Picture& p, int px, int py) {
        return static_cast<std::size_t>((py * p.width + px) * 3);
      };
      const std::size_t want = at(picture, x / scale, y / scale);
      const std::size_t got = at(shot, left + x, top + y);
      for (int c = 0; c < 3; ++c) {
        if (shot.rgb[got + static_cast<std::size_t>(c)] !=
            picture.rgb[want + static_cast<std::size_t>(c)]) {
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
        }
      }
    }
  }
  return "";
}

TEST(WindowHost, StartScreenClickWheelAndALargerWindowShowTheExpectedCellsPixelForPixel) {
  if (!e2e::Have("Xvfb") || !e2e::Have("xdotool") || !e2e::Have("xwd")) {
    GTEST_SKIP() << "Xvfb, xdotool or xwd is missing";
  }
  std::string error;
  const std::optional<host::vga::ConsoleFont> font = host::vga::FindConsoleFont(16, error);
  if (!font) GTEST_SKIP() << error;
  WindowRun run;
  ASSERT_FALSE(run.window().empty()) << run.File("err");

  // 720 x 400: 80 cells of 9 x 16 pixels, 25 rows.
  const host::vga::Picture start = Expected(run.dir(), *font, [](host::HeadlessHost&) {});
  ASSERT_EQ(start.width, 720);
  ASSERT_EQ(start.height, 400);
  const auto showsAt = [&](const host::vga::Picture& picture, int scale, int left, int top) {
    const bool shown =
        !e2e::WaitFor([&]() -> std::string {
           const std::optional<host::vga::Picture> shot = run.Picture();
           return shot && Shows(*shot, picture, scale, left, top).empty() ? "shown" : "";
         }).empty();
    const std::optional<host::vga::Picture> last = run.Picture();
    return shown ? "" : last ? Shows(*last, picture, scale, left, top) : "no picture";
  };
  // The X pointer over the first cell, where the program puts its own.
  run.x().Run("xdotool mousemove --window " + run.window() + " 4 8");
  EXPECT_EQ(showsAt(start, 1, 0, 0), "") << run.File("err");

  // A click on MENÜFARBEN (row 1, column 12) opens it. The opening menu puts the driver's
  // pointer inside it, and the release of the button may come before or after that; the X
  // pointer then moves onto the menu's top (row 2, column 12), where both end alike.
  const std::string column12 = std::to_string(11 * 9 + 4);
  run.x().Run("xdotool mousemove --window " + run.window() + " " + column12 + " 8 click 1");
  run.x().Run("xdotool mousemove --window " + run.window() + " " + column12 + " 24");
  const host::vga::Picture opened =
      Expected(run.dir(), *font, [](host::HeadlessHost& h) { h.Click(1, 12).MoveTo(2, 12); });
  EXPECT_EQ(showsAt(opened, 1, 0, 0), "");

  // A notch of the wheel towards the user moves the menu's bar one entry down.
  run.x().Run("xdotool click 5");  // where the pointer is: on the menu's top
  // The notch comes with the place of the X pointer, which the driver's pointer then takes.
  const host::vga::Picture turned = Expected(
      run.dir(), *font, [](host::HeadlessHost& h) { h.Click(1, 12).MoveTo(2, 12).Wheel(1); });
  EXPECT_EQ(showsAt(turned, 1, 0, 0), "");

  // Twice as large in a window of 1600 x 900, centred on the border colour.
  // (The X server's screen has room for it all: xwd sees only what lies on the screen.) The X
  // pointer then lies on the border, over nothing of the PC's screen.
  run.x().Run("xdotool windowsize --sync " + run.window() + " 1600 900");
  EXPECT_EQ(showsAt(turned, 2, 80, 50), "");
  const std::optional<host::vga::Picture> large = run.Picture();
  ASSERT_TRUE(large);
  ASSERT_EQ(large->width, 1600);
  ASSERT_EQ(large->height, 900);
  const std::uint32_t cyan = pcfacts::kVgaPalette[3];  // the desktop's border colour
  for (const std::size_t at : {std::size_t{0}, static_cast<std::size_t>(1600 * 899 + 1599) * 3}) {
    EXPECT_EQ(large->rgb[at], static_cast<std::uint8_t>(cyan >> 16));
    EXPECT_EQ(large->rgb[at + 2], static_cast<std::uint8_t>(cyan));
  }

  // Alt+X ends it as on a terminal, the identification line on standard output.
  run.x().Run("xdotool windowfocus --sync " + run.window() + " key alt+x");
  EXPECT_EQ(e2e::WaitFor([&] { return run.File("status"); }), "0") << run.File("err");
  EXPECT_NE(run.File("out").find("VERSION 1.21"), std::string::npos) << run.File("out");
}

TEST(WindowHost, ClosingTheWindowOrAHangupEndsItThroughItsExitSequence) {
  if (!e2e::Have("Xvfb") || !e2e::Have("xdotool") || !e2e::Have("xwd")) {
    GTEST_SKIP() << "Xvfb, xdotool or xwd is missing";
  }
  for (const bool hangup : {false, true}) {
    WindowRun run;
    ASSERT_FALSE(run.window().empty()) << run.File("err");
    ASSERT_NE(e2e::WaitFor([&] { return run.Picture() ? std::string("shown") : ""; }), "");
    const auto settingsBefore = fs::last_write_time(run.dir() / "KALIDORO.ZEB");
    // A key the bar does not take, so that the program beeps first.
    run.x().Run("xdotool windowfocus --sync " + run.window() + " key q");
    if (hangup) {
      const std::string pid = run.x().Run("xdotool getwindowpid " + run.window());
      ASSERT_EQ(::kill(static_cast<pid_t>(std::atol(pid.c_str())), SIGHUP), 0) << pid;
    } else {
      ASSERT_TRUE(e2e::AskToClose(run.x().display(), run.window()));
    }
    EXPECT_EQ(e2e::WaitFor([&] { return run.File("status"); }), "0") << run.File("err");
    EXPECT_NE(run.File("out").find("VERSION 1.21"), std::string::npos) << run.File("out");
    EXPECT_GT(fs::last_write_time(run.dir() / "KALIDORO.ZEB"), settingsBefore) << "settings saved";
  }
}

// Under a file size limit the settings cannot be written back at the end: a failed write,
// and the program still ends through its exit sequence, changing no file (nor writing its
// line into the file its output goes to).
TEST(WindowHost, UnderAFileSizeLimitItEndsThroughItsExitSequence) {
  if (!e2e::Have("Xvfb") || !e2e::Have("xdotool") || !e2e::Have("xwd") || !e2e::Have("prlimit")) {
    GTEST_SKIP() << "Xvfb, xdotool, xwd or prlimit is missing";
  }
  WindowRun run("SDL_AUDIODRIVER=dummy", "prlimit --fsize=0");
  ASSERT_FALSE(run.window().empty()) << run.File("err");
  ASSERT_NE(e2e::WaitFor([&] { return run.Picture() ? std::string("shown") : ""; }), "");
  const std::string settings = e2e::ReadFile(run.dir() / "KALIDORO.ZEB");
  run.x().Run("xdotool windowfocus --sync " + run.window() + " key alt+x");
  EXPECT_EQ(e2e::WaitFor([&] { return run.File("status"); }), "0") << run.File("err");
  EXPECT_EQ(e2e::ReadFile(run.dir() / "KALIDORO.ZEB"), settings);
}

// A sound device that is not there: the sound library's complaints stay off standard error,
// and the refused key still beeps, silently, before the program ends as usual.
TEST(WindowHost, WithoutASoundDeviceNothingIsSaidAboutSound) {
  if (!e2e::Have("Xvfb") || !e2e::Have("xdotool") || !e2e::Have("xwd")) {
    GTEST_SKIP() << "Xvfb, xdotool or xwd is missing";
  }
  WindowRun run("SDL_AUDIODRIVER=alsa AUDIODEV=kalidoro-no-such-card");
  ASSERT_FALSE(run.window().empty()) << run.File("err");
  ASSERT_NE(e2e::WaitFor([&] { return run.Picture() ? std::string("shown") : ""; }), "");
  run.x().Run("xdotool windowfocus --sync " + run.window() + " key q key alt+x");
  EXPECT_EQ(e2e::WaitFor([&] { return run.File("status"); }), "0");
  EXPECT_EQ(e2e::ReadFile(run.dir() / "err"), "");
  EXPECT_NE(run.File("out").find("VERSION 1.21"), std::string::npos) << run.File("out");
}

}  // namespace
