// A person changes colours and a frame style in the built program in a real terminal (tmux):
// each step shows what the headless PC shows for the same input, and the change lands in the
// preview strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

}  // namespace
