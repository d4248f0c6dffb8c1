// A person changes colours and a frame style in the built program in a real terminal (tmux):
// each step shows what the headless PC shows for the same input, and the change lands in the
// preview strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::NotFirstStart;
using e2e::ShowsAsOnThePc;
using e2e::Step;
using e2e::TmuxRun;

TEST(ColourEditorInTerminal, ABarColourFromTheChartAndAFrameStyleFromThePicker) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", NotFirstStart);
  // One key at a time, each after the screen it answers: a hotkey queues the Enter that opens
  // the next menu, and queuing empties the keyboard buffer, as on the PC.
  // MENÜFARBEN, the second menu level, its bar colour: the chart, centred at row 4, column 6,
  // with code 16 r + k at row 6 + r, column 8 + 4 k. Then the first menu level's frame
  // style: the picker at row 7, column 15, with sample 7 at row 12, column 31.
  const std::vector<Step> steps = {
      {"MENÜFARBEN", [](const TmuxRun& r) { r.Keys("m"); },
       [](host::HeadlessHost& h) { h.Type("m"); }},
      {"level", [](const TmuxRun& r) { r.Keys("2"); }, [](host::HeadlessHost& h) { h.Type("2"); }},
      {"element", [](const TmuxRun& r) { r.Keys("b"); },
       [](host::HeadlessHost& h) { h.Type("b"); }},
      {"click on code 79", [](const TmuxRun& r) { r.Click(10, 70); },
       [](host::HeadlessHost& h) { h.Click(10, 70); }},
      {"Esc", [](const TmuxRun& r) { r.Keys("Escape"); },
       [](host::HeadlessHost& h) { h.Key(pc::keys::kEsc); }},
      {"first menu level", [](const TmuxRun& r) { r.Keys("1"); },
       [](host::HeadlessHost& h) { h.Type("1"); }},
      {"frame style", [](const TmuxRun& r) { r.Keys("r"); },
       [](host::HeadlessHost& h) { h.Type("r"); }},
      {"click on sample 7", [](const TmuxRun& r) { r.Click(13, 33); },
       [](host::HeadlessHost& h) { h.Click(13, 33); }},
  };
  const Expected expected = ShowsAsOnThePc(run, steps).back();
  // What the terminal shows now holds both changes in the preview strip: the second sample
  // menu (columns 25 to 39) has its bar (row 20) in 79, and the first one (columns 7 to 21)
  // has underscores for corners. The frame counts rows and columns from 0.
  EXPECT_EQ(expected.frame.at(19, 25).attr, 79);
  EXPECT_EQ(expected.frame.at(19, 37).attr, 79);
  EXPECT_EQ(expected.frame.at(16, 20).ch, '_');
  EXPECT_EQ(expected.frame.at(21, 20).ch, '_');
}

// The chart opened on a code in force, walked with the keys, the code taken with Enter in the
// entry box it proposes, and saved into a copy of the sample program: the one byte lands
// there.
TEST(ColourEditorInTerminal, TheChartsKeysChooseACodeThatIsSavedIntoAProgram) {
  SKIP_WITHOUT_TMUX();
  const auto key = [](const char* name, pc::Key pcKey) {
    return Step{name, [name](const TmuxRun& r) { r.Keys(name); },
                [pcKey](host::HeadlessHost& h) { h.Key(pcKey); }};
  };
  std::string saved, defaults;
  std::vector<Expected> shown;
  {
    TmuxRun run(25, 80, "", NotFirstStart);
    // DEMO.EXE as delivered takes the defaults, where the second menu level's bar colour is
    // 47 (grid row 2, column 15). Then: Left 46, Up 30, Home 16, PgDn 240, Right 241, End
    // 255, PgUp 15, Down 31.
    const std::vector<Step> steps = {
        e2e::InstallCommand('L', "demo"),
        e2e::Escape(),
        e2e::Typed('m'),
        e2e::Typed('2'),
        e2e::Typed('b'),
        key("Left", pc::keys::kLeft),
        key("Up", pc::keys::kUp),
        key("Home", pc::keys::kHome),
        key("NPage", pc::keys::kPgDn),
        key("Right", pc::keys::kRight),
        key("End", pc::keys::kEnd),
        key("PPage", pc::keys::kPgUp),
        key("Down", pc::keys::kDown),
        key("Enter", pc::keys::kEnter),
        key("Enter", pc::keys::kEnter),
        e2e::Escape(),
        e2e::Escape(),
        e2e::InstallCommand('S', "demo"),
    };
    shown = ShowsAsOnThePc(run, steps);
    saved = e2e::BlockOf(e2e::ReadFile(run.dir() / "DEMO.EXE"));
    defaults = S.DefaultBlock;
  }
  // The chart at row 4, column 6: code 16 r + k at row 6 + r, column 8 + 4 k (frames count
  // from 0). On opening, 47 stands between brackets; after the last move, 31; the entry box
  // (row 23, column 26) proposes it.
  const host::term::Frame& opened = shown[5].frame;
  EXPECT_EQ(opened.at(7, 67).ch, '[');
  EXPECT_EQ(opened.at(7, 71).ch, ']');
  EXPECT_EQ(opened.at(7, 68).attr, 47);
  const host::term::Frame& moved = shown[13].frame;
  EXPECT_EQ(moved.at(6, 67).ch, '[');
  EXPECT_EQ(moved.at(6, 71).ch, ']');
  EXPECT_EQ(moved.at(7, 67).ch, ' ') << "the mark has left 47";
  EXPECT_EQ(shown[14].frame.at(22, 25).ch, '3');
  EXPECT_EQ(shown[14].frame.at(22, 26).ch, '1');
  std::string expected = defaults;
  expected[27] = 31;
  EXPECT_EQ(saved, expected) << "the defaults with the one byte changed";
}

}  // namespace
