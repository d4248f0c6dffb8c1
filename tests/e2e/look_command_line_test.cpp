// The look on the command line of the built program: one DEMO.EXE's look copied into a fresh
// one, whose next start draws with it; --show piped into --apply; messages on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_program.h"
#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::BlockOf;
using e2e::Find;
using e2e::kMarker;
using e2e::Quote;
using e2e::Step;
using e2e::TmuxRun;
using e2e::Typed;
namespace fs = std::filesystem;

// A look of its own for every level: frame style, window, extra, text, hotkey, bar and
// disabled colour; the shadow below left, one column wide, light grey.
const std::string kLook = kMarker +
                          "\x01\x40\x41\x4F\x4E\x2F\x47"
                          "\x05\x1A\x1B\x3E\x3C\x60\x38"
                          "\x02\x2E\x2D\x2F\x2A\x4F\x28"
                          "\x03\x5A\x5B\x5F\x5E\x1F\x58"
                          "\x06\x6F\x6E\x60\x6C\x0F\x68"
                          "\x01\x70\x0F\x70\x7F\x0F\x07"
                          "\x03\x01\x07";

int Byte(int position) {
  return static_cast<std::uint8_t>(kLook[static_cast<std::size_t>(position - 1)]);
}

// A DEMO.EXE as built, its block set to kLook, in a directory of its own.
fs::path ConfiguredDemo() {
  const fs::path dir = e2e::FreshDir("look-from");
  std::string demo = e2e::ReadFile(fs::path(KALIDORO_PROGRAM_DIR) / "DEMO.EXE");
  demo.replace(demo.find(kMarker), kLook.size(), kLook);
  std::ofstream(dir / "DEMO.EXE", std::ios::binary) << demo;
  fs::permissions(dir / "DEMO.EXE", fs::perms::owner_all);
  return dir;
}

struct Result {
  std::string out;
  int status = -1;
};

// A shell command line in dir; its standard output (standard error where the line says).
Result RunIn(const fs::path& dir, const std::string& line) {
  Result result;
  int status = -1;
  result.out = e2e::Shell("cd " + Quote(dir.string()) + " && " + line, &status);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(LookCommandLine, CopiedIntoAFreshDemoItsNextStartDrawsWithTheCopiedColours) {
  SKIP_WITHOUT_TMUX();
  const fs::path from = ConfiguredDemo();
  Result copy;
  std::string fresh, copied;
  TmuxRun demo(
      25, 80, "",
      [&](const fs::path& dir) {
        fresh = BlockOf(e2e::ReadFile(dir / "DEMO.EXE"));
        copy = RunIn(dir, "./KALIDORO.EXE --copy " + Quote((from / "DEMO").string()) +
                              " DEMO </dev/null 2>&1");
        copied = BlockOf(e2e::ReadFile(dir / "DEMO.EXE"));
      },
      "DEMO.EXE");
  ASSERT_EQ(fresh.size(), 53u);
  EXPECT_EQ(fresh[8], '@') << "the DEMO.EXE as built was never configured";
  EXPECT_EQ(copy.status, 0);
  EXPECT_EQ(copy.out, "");
  ASSERT_EQ(copied, kLook);

  // The bar, the calendar pull-down (level 1), the quarters (level 2).
  const std::vector<Step> steps = {Step{"Enter", [](const TmuxRun& r) { r.Keys("Enter"); },
                                        [](host::HeadlessHost& h) { h.Key(pc::keys::kEnter); }},
                                   Typed('m')};
  const std::vector<e2e::Expected> shown = e2e::ShowsAsOnThePc(
      demo, steps, [] { return demo::RunDemo(kLook); }, "DEMO.EXE");
  ASSERT_EQ(shown.size(), 3u);
  // The bar in level 0's colours: an item's hotkey and its text beside the highlighted one.
  const auto [barRow, yearCol] = Find(shown[0].frame, "JAHR");
  EXPECT_EQ(barRow, 0);
  EXPECT_EQ(shown[0].frame.at(0, yearCol).attr, Byte(13)) << "hotkey colour";
  EXPECT_EQ(shown[0].frame.at(0, yearCol + 1).attr, Byte(12)) << "text colour";
  EXPECT_EQ(shown[0].frame.at(0, Find(shown[0].frame, "KALENDER").second + 1).attr, Byte(14))
      << "bar colour";
  // The quarters menu (level 2): its first entry under the bar, the others in its text colour.
  const auto [first, firstCol] = Find(shown[2].frame, "1. Quartal");
  EXPECT_EQ(shown[2].frame.at(first, firstCol + 3).attr, Byte(28));
  const auto [second, secondCol] = Find(shown[2].frame, "2. Quartal");
  EXPECT_EQ(shown[2].frame.at(second, secondCol + 3).attr, Byte(26));
  fs::remove_all(from);
}

TEST(LookCommandLine, ShowPipedIntoApplyGivesTheSameBytesAndErrorsGoToStandardError) {
  const fs::path from = ConfiguredDemo();
  const fs::path dir = e2e::CopyProgramDir("look");
  const std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");
  fs::copy_file(dir / "DEMO.EXE", dir / "HALLO.EXE");
  const std::string demo = e2e::ReadFile(dir / "DEMO.EXE");

  const Result piped =
      RunIn(dir, "./KALIDORO.EXE --show " + Quote((from / "DEMO.EXE").string()) +
                     " 2>show.err | ./KALIDORO.EXE --apply - DEMO HALLO.EXE 2>apply.err; echo $?");
  EXPECT_EQ(piped.out, "0\n");
  EXPECT_EQ(e2e::ReadFile(dir / "show.err") + e2e::ReadFile(dir / "apply.err"), "");
  for (const char* name : {"DEMO.EXE", "HALLO.EXE"}) {
    std::string expected = demo;
    expected.replace(demo.find(kMarker), kLook.size(), kLook);
    EXPECT_TRUE(e2e::ReadFile(dir / name) == expected) << name << ": only the block changes";
  }

  // A line it cannot take: named with its number on standard error, nothing written.
  std::ofstream(dir / "look.txt") << "# KALIDORO-Look 1\n[Ebene 1]\nTextfarbe = 0x1E\nFarbe = 7\n";
  const Result refused = RunIn(dir, "./KALIDORO.EXE --apply look.txt DEMO 2>&1 >out.txt");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out,
            "look.txt, Zeile 4: unbekannter Schlüssel „Farbe“ in [Ebene 1]\n"
            "Die Look-Datei hat Fehler: kein Programm wurde geändert.\n");
  EXPECT_EQ(e2e::ReadFile(dir / "out.txt"), "");
  EXPECT_EQ(BlockOf(e2e::ReadFile(dir / "DEMO.EXE")), kLook);
  EXPECT_EQ(e2e::ReadFile(dir / "KALIDORO.ZEB"), zeb) << "the data file is only read";
  fs::remove_all(dir);
  fs::remove_all(from);
}

}  // namespace
