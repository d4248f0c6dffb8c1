// The sample program configured as a person does it: KALIDORO loads DEMO.EXE's block, the
// defaults come back, two colours, a frame style and the shadow change, the block is saved
// into DEMO.EXE, and DEMO's next start draws every level with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_program.h"
#include "state/program_state.h"
#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::BlockOf;
using e2e::Click;
using e2e::Escape;
using e2e::Expected;
using e2e::Find;
using e2e::InstallCommand;
using e2e::kMarker;
using e2e::Step;
using e2e::TmuxRun;
using e2e::Typed;
namespace fs = std::filesystem;

int Byte(const std::string& block, int position) {
  return static_cast<std::uint8_t>(block[static_cast<std::size_t>(position - 1)]);
}

TEST(DemoInTerminal, ConfiguredByKalidoroItsNextStartShowsTheNewLookOnEveryLevel) {
  SKIP_WITHOUT_TMUX();
  std::string configured;
  {
    TmuxRun run(25, 80, "", e2e::NotFirstStart);
    // One key at a time, each after the screen it answers. The second menu level's bar colour
    // (code 79 in the chart) and text colour (code 30), the first level's frame style 7,
    // the shadow below left.
    const std::vector<Step> steps = {
        InstallCommand('L', "demo"),
        Escape(),
        Typed('m'),
        Typed('v'),
        Typed('2'),
        Typed('b'),
        Click(10, 70),
        Escape(),
        Typed('2'),
        Typed('t'),
        Click(7, 65),
        Escape(),
        Typed('1'),
        Typed('r'),
        Click(13, 33),
        Escape(),
        Escape(),
        Typed('s'),
        Typed('p'),
        Typed('3'),
        Escape(),
        InstallCommand('S', "demo"),
    };
    e2e::ShowsAsOnThePc(run, steps);
    configured = e2e::ReadFile(run.dir() / "DEMO.EXE");
  }
  const std::string block = BlockOf(configured);
  ASSERT_EQ(block.size(), 53u);
  EXPECT_EQ(configured.find(kMarker, configured.find(kMarker) + 1), std::string::npos)
      << "the block is the marker's only place";
  EXPECT_NE(block[8], '@') << "configured";
  EXPECT_EQ(Byte(block, 16), 7) << "level 1 frame style";
  EXPECT_EQ(Byte(block, 26), 30) << "level 2 text colour";
  EXPECT_EQ(Byte(block, 28), 79) << "level 2 bar colour";
  EXPECT_EQ(Byte(block, 51), 3) << "shadow position";

  TmuxRun demo(
      25, 80, "",
      [&configured](const fs::path& dir) {
        std::ofstream(dir / "DEMO.EXE", std::ios::binary | std::ios::trunc) << configured;
      },
      "DEMO.EXE");
  // The bar, the calendar pull-down (level 1), the quarters (level 2), the months (level 3)
  // and a month's sheet in its shadowed window (level 4).
  const std::vector<Step> levels = {Step{"Enter", [](const TmuxRun& r) { r.Keys("Enter"); },
                                         [](host::HeadlessHost& h) { h.Key(pc::keys::kEnter); }},
                                    Typed('m'), Typed('4'), Typed('d')};
  const auto program = [block] { return demo::RunDemo(block); };
  const std::vector<Expected> shown = e2e::ShowsAsOnThePc(demo, levels, program, "DEMO.EXE");
  ASSERT_EQ(shown.size(), 5u);
  // Level 1: the calendar pull-down in frame style 7, whose corners are underscores.
  const auto [lastRow, lastCol] = Find(shown[1].frame, "Tag im Jahr");
  EXPECT_EQ(shown[1].frame.at(lastRow + 1, lastCol - 2).ch, '_');
  // Level 2: the quarters, the first under the bar in 79, the others' text in 30.
  const auto [first, firstQuarterCol] = Find(shown[2].frame, "1. Quartal");
  EXPECT_EQ(shown[2].frame.at(first, firstQuarterCol + 3).attr, 79);
  const auto [second, secondCol] = Find(shown[2].frame, "2. Quartal");
  EXPECT_EQ(shown[2].frame.at(second, secondCol + 3).attr, 30);
  // Level 4: the month's window casts its shadow below left: the columns left of it, from its
  // second row on, and the row below it.
  const host::term::Frame& sheet = shown[4].frame;
  const auto [weekdays, mondayCol] = Find(sheet, " Mo Di Mi Do Fr Sa So");
  int left = mondayCol - 1;
  while (left > 0 && sheet.at(weekdays, left).ch == ' ') --left;
  const int top = weekdays - 1;
  const int shadow = Byte(block, 53);
  EXPECT_EQ(sheet.at(top + 2, left - 1).attr, shadow);
  EXPECT_EQ(sheet.at(top + 2, left + 26).attr == shadow, false) << "no shadow on the right";
}

// The way the README gives, with nothing more: DEMO.EXE as delivered (never configured) loaded,
// the bar's text colour changed in the chart, saved; DEMO's next start draws its bar in it.
TEST(DemoInTerminal, LoadedChangedOnceAndSavedAsDeliveredItsNextStartUsesTheColour) {
  SKIP_WITHOUT_TMUX();
  constexpr int kCode = 0x4E;  // yellow on red: grid row 4, column 14 of the chart
  std::string configured;
  std::string defaults;
  {
    TmuxRun run(25, 80, "", e2e::NotFirstStart);
    ASSERT_EQ(BlockOf(e2e::ReadFile(run.dir() / "DEMO.EXE")).substr(8), std::string(45, '@'));
    // MENÜFARBEN, the menu bar's text colour, a click on the code in the chart.
    const std::vector<Step> steps = {
        InstallCommand('L', "demo"),
        Escape(),
        Typed('m'),
        Typed('h'),
        Typed('t'),
        Click(10, 66),
        Escape(),
        Escape(),
        InstallCommand('S', "demo"),
    };
    e2e::ShowsAsOnThePc(run, steps);
    configured = e2e::ReadFile(run.dir() / "DEMO.EXE");
    defaults = S.DefaultBlock;  // what the program read from its data file
  }
  std::string expected = defaults;
  expected[11] = static_cast<char>(kCode);
  ASSERT_EQ(BlockOf(configured), expected) << "the default block with the one colour changed";

  TmuxRun demo(
      25, 80, "",
      [&configured](const fs::path& dir) {
        std::ofstream(dir / "DEMO.EXE", std::ios::binary | std::ios::trunc) << configured;
      },
      "DEMO.EXE");
  const std::string block = BlockOf(configured);
  const auto program = [block] { return demo::RunDemo(block); };
  const std::vector<Expected> shown = e2e::ShowsAsOnThePc(demo, {}, program, "DEMO.EXE");
  ASSERT_EQ(shown.size(), 1u);
  const auto [row, col] = Find(shown[0].frame, "JAHR");
  EXPECT_EQ(shown[0].frame.at(row, col + 1).attr, kCode) << "the bar's text";
}

}  // namespace
