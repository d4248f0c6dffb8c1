// Loading a program's attribute block and saving it into the running program itself, as a
// person does it in a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/ui_state.h"
#include "tests/terminal/pc_colours.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::Headless;
using e2e::TmuxRun;
namespace fs = std::filesystem;

using e2e::kMarker;

// An executable-like file with the block in the middle.
std::string TargetFile(const std::string& block) {
  return "MZ" + std::string(998, '\x90') + block + std::string(300, '\x01');
}

// Bar item 1, the command with the hotkey, and the path typed over the proposed one.
void Command(host::HeadlessHost& h, char hotkey, const std::string& path) {
  h.Key(pc::keys::Typed('i')).Key(pc::keys::Typed(static_cast<std::uint8_t>(hotkey)));
  h.Type(path).Key(pc::keys::kEnter);
}
// From the bar, or (fromBar false) in the INSTALL pull-down that stays open after a command:
// a key it refuses would beep, and keys typed ahead meanwhile are lost as on a PC.
void Command(const TmuxRun& run, char hotkey, const std::string& path, bool fromBar = true) {
  run.Keys(std::string(fromBar ? "i " : "") + static_cast<char>(hotkey + 32));
  e2e::TypeIntoPrompt(run, path);
}

std::string ShowsText(const TmuxRun& run, const std::string& utf8) {
  return run.Text().find(utf8) != std::string::npos ? "" : "no \"" + utf8 + "\"";
}

// The cell as the terminal shows it has the colours of attr.
std::string ColoursAt(const vt::Model& screen, int row, int col, std::uint8_t attr) {
  const auto style = pcfacts::LookOf(attr, false, false);
  const vt::Cell& cell = screen.at(row - 1, col - 1);
  if (cell.fg == style.fg && cell.bg == style.bg) return "";
  return "row " + std::to_string(row) + " col " + std::to_string(col) + ": " +
         std::to_string(cell.fg) + " on " + std::to_string(cell.bg) + ", expected attribute " +
         std::to_string(attr);
}

// The plain start screen, not the first start's information menu, and a target beside it.
void Prepare(const fs::path& dir) {
  e2e::NotFirstStart(dir);
  std::ofstream(dir / "PROG.EXE", std::ios::binary) << TargetFile(TestBlock(4, 1, 7));
}

// A block whose every colour is told apart from the delivered default's.
const std::string kBlock = TestBlock(4, 1, 7);

TEST(TargetMenuInTerminal, LoadShowsItsWaitBoxesAndThenTheLoadedColours) {
  SKIP_WITHOUT_TMUX();
  // The boxes stay up as long as a user sees them.
  TmuxRun run(25, 80, "", Prepare, "KALIDORO.EXE", e2e::kRealTempo);
  const auto script = [](host::HeadlessHost& h) { Command(h, 'L', "prog"); };
  const Expected expected = Headless(run.dir(), "", script, 25);
  const Expected start = Headless(
      run.dir(), "", [](host::HeadlessHost&) {}, 25);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  Command(run, 'L', "prog");
  EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "ich prüfe die Menüattribute..."); }), "");
  EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "ich lade die Menüattribute..."); }), "");
  ASSERT_EQ(run.WaitForScreen(expected.frame), "") << expected.dump << run.Text();
  const vt::Model screen = run.Screen();
  // The preview: sample bar in level 0's text colour, its first item in the bar colour, the
  // first sample menu's frame in level 1's window colour.
  EXPECT_EQ(ColoursAt(screen, 16, 1, static_cast<std::uint8_t>(kBlock[11])), "");
  EXPECT_EQ(ColoursAt(screen, 16, 6, static_cast<std::uint8_t>(kBlock[13])), "");
  EXPECT_EQ(ColoursAt(screen, 17, 7, static_cast<std::uint8_t>(kBlock[16])), "");
}

TEST(TargetMenuInTerminal, SavedIntoTheRunningProgramItsNextStartShowsTheColours) {
  SKIP_WITHOUT_TMUX();
  const fs::path kept = e2e::FreshDir("saved");
  std::string original;
  {
    // The boxes are looked for on the screen: they stay up as long as a user sees them.
    TmuxRun run(25, 80, "", Prepare, "KALIDORO.EXE", e2e::kRealTempo);
    original = e2e::ReadFile(run.dir() / "KALIDORO.EXE");
    const Expected start = Headless(
        run.dir(), "", [](host::HeadlessHost&) {}, 25);
    run.Go();
    ASSERT_EQ(run.WaitForScreen(start.frame), "");
    Command(run, 'L', "prog");
    EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "ich lade die Menüattribute..."); }), "");
    Command(run, 'S', "kalidoro", false);
    EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "ich speichere die Menüattribute..."); }),
              "");
    // Back at the bar once the box has gone; then the end.
    EXPECT_EQ(run.WaitUntil(
                  [&] { return ShowsText(run, "ich speichere").empty() ? "still saving" : ""; }),
              "");
    run.Keys("Escape");
    run.Keys("M-x");
    ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
    fs::copy_file(run.dir() / "KALIDORO.EXE", kept / "KALIDORO.EXE");
  }

  // Only the block's bytes changed, and the file is still a program.
  const std::string saved = e2e::ReadFile(kept / "KALIDORO.EXE");
  const auto at = original.find(kMarker);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(saved.substr(0, at), original.substr(0, at));
  EXPECT_EQ(saved.substr(at, 53), kBlock);
  EXPECT_EQ(saved.substr(at + 53), original.substr(at + 53));

  TmuxRun again(25, 80, "", [&kept](const fs::path& dir) {
    Prepare(dir);
    fs::copy_file(kept / "KALIDORO.EXE", dir / "KALIDORO.EXE",
                  fs::copy_options::overwrite_existing);
  });
  again.Go();
  // The start screen in the saved colours: the bar, its highlighted first item (beside the
  // pointer on its first cell), the preview.
  const auto check = [&again]() -> std::string {
    const vt::Model screen = again.Screen();
    for (const auto& [row, col, attr] :
         {std::tuple{1, 80, kBlock[11]}, std::tuple{1, 2, kBlock[13]},
          std::tuple{16, 1, kBlock[11]}, std::tuple{17, 7, kBlock[16]}}) {
      const std::string difference = ColoursAt(screen, row, col, static_cast<std::uint8_t>(attr));
      if (!difference.empty()) return difference;
    }
    return "";
  };
  EXPECT_EQ(again.WaitUntil(check), "") << again.Text();
  fs::remove_all(kept);
}

// Tab in the path prompt, as a person uses it in a terminal: several names completed as far
// as they agree, a second Tab's list, a pick with the arrows and Enter, and the load of the
// program picked; every step as the headless PC shows it.
TEST(TargetMenuInTerminal, TabCompletesAndASecondTabListsTheProgramsToPick) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    Prepare(dir);
    std::ofstream(dir / "PROBE.EXE", std::ios::binary) << TargetFile(TestBlock(1, 2, 3));
    std::ofstream(dir / "Prism.exe", std::ios::binary) << TargetFile(TestBlock(2, 2, 2));
  });
  const auto key = [](const std::string& tmuxKey, pc::Key pcKey) {
    return e2e::Step{tmuxKey, [tmuxKey](const TmuxRun& r) { r.Keys(tmuxKey); },
                     [pcKey](host::HeadlessHost& h) { h.Key(pcKey); }};
  };
  const e2e::Step prompt{"INSTALL L, PR",
                         [](const TmuxRun& r) {
                           r.Keys("i l");
                           EXPECT_EQ(r.WaitUntil([&r] { return ShowsText(r, "BITTE EINGEBEN"); }),
                                     "");
                           r.Keys("pr");
                         },
                         [](host::HeadlessHost& h) {
                           h.Key(pc::keys::Typed('i')).Key(pc::keys::Typed('L')).Type("pr");
                         }};
  e2e::ShowsAsOnThePc(run, {prompt, key("Tab", pc::keys::kTab), key("Tab", pc::keys::kTab),
                            key("Down", pc::keys::kDown), key("Enter", pc::keys::kEnter),
                            key("Enter", pc::keys::kEnter)});
  const vt::Model screen = run.Screen();
  EXPECT_EQ(ColoursAt(screen, 16, 1, static_cast<std::uint8_t>(kBlock[11])), "") << run.Text();
  EXPECT_EQ(ColoursAt(screen, 17, 7, static_cast<std::uint8_t>(kBlock[16])), "");
}

// "~" is the home directory of the terminal's user, HOME, as in the shell.
TEST(TargetMenuInTerminal, TildeCompletesAndLoadsFromTheHomeDirectory) {
  SKIP_WITHOUT_TMUX();
  const fs::path home = e2e::FreshDir("home");
  std::ofstream(home / "Mine.exe", std::ios::binary) << TargetFile(kBlock);
  TmuxRun run(25, 80, "", e2e::NotFirstStart, "KALIDORO.EXE", "HOME=" + e2e::Quote(home.string()));
  run.Go();
  EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "INSTALL"); }), "") << run.Text();
  run.Keys("i l");
  EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "BITTE EINGEBEN"); }), "");
  run.Keys("'~/m' Tab");
  EXPECT_EQ(run.WaitUntil([&] { return ShowsText(run, "~/Mine "); }), "") << run.Text();
  run.Keys("Enter");
  EXPECT_EQ(run.WaitUntil([&] {
    return ColoursAt(run.Screen(), 16, 1, static_cast<std::uint8_t>(kBlock[11]));
  }),
            "")
      << run.Text();
  fs::remove_all(home);
}

}  // namespace
