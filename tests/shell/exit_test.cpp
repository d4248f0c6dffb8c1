/*
 * Runs the program on a simulated PC with scripted keys and checks how it ends and what it leaves:
 * the screen, the line mode and the head of its data file. Data file, keys and configuration must
 * be in place before Start, which returns true when the program ended and false when the keys ran
 * out while it waited. A second Start on the same ProgramRun finds the data file the first one
 * wrote.
 */
#include <gtest/gtest.h>

#include "state/program_state.h"
#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::kAltX;
using pc::keys::kCtrlBreak;

TEST(Exit, AltXLeavesTheIdentificationLineOnAClearedScreen) {
  ProgramRun run;
  run.Script([](host::HeadlessHost& h) { h.Key(pc::keys::kEnter).Key(kAltX); });
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.exitStatus(), 0);
  auto& pc = run.pc();
  const std::string id =
      " ZEB-005-V12 KALIDORO.EXE VERSION 1.21         Freeware (c) 2026 ZEB-Software ";
  ASSERT_EQ(pc.host.consoleLines().size(), 1u);
  EXPECT_EQ(pc.host.consoleLines()[0].text, id);
  EXPECT_EQ(pc.host.consoleLines()[0].attr, 0x70);
  EXPECT_EQ(pc.Text(1, 1, static_cast<int>(id.size())), id);
  EXPECT_EQ(pc.Attr(1, 1), 0x70);
  // Looks below row 25 too, so that text left in the rows of a longer screen would show.
  for (int row = 2; row <= 50; ++row) {
    EXPECT_EQ(pc.Text(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(pc.Attr(row, 40), 7);
  }
  EXPECT_EQ(pc.machine.video.border(), 0);
}

TEST(Exit, SwitchesXAndBKeepAltXAndCtrlBreakFromEnding) {
  struct Case {
    pc::Key key;
    const char* tail;
    bool ends;
  };
  // Switches count in capitals: /x and /bx leave the keys working. The first element names its
  // type because the loop could not deduce one from bare braces.
  for (const Case& c : {Case{kAltX, "", true},
                        {kAltX, "/X", false},
                        {kAltX, "/x", true},
                        {kCtrlBreak, "", true},
                        {kCtrlBreak, "/B", false},
                        {kCtrlBreak, "/bx", true},
                        {kAltX, "/B/X", false}}) {
    ProgramRun run;
    run.NotFirstStart();
    run.Script([&c](host::HeadlessHost& h) { h.Key(c.key); });
    pc::MachineConfig config;
    config.commandTail = c.tail;
    EXPECT_EQ(run.Start(config), c.ends) << c.tail;
  }
}

TEST(Exit, AltXEndsFromInsideAPullDownAndSavesTheHead) {
  ProgramRun run;
  run.Script([](host::HeadlessHost& h) { h.Key(kAltX); });
  ASSERT_TRUE(run.Start());  // the first start has the information menu open
  const std::string zeb = run.ReadZeb();
  EXPECT_EQ(zeb[0], 2);  // the first start is over
  EXPECT_EQ(zeb[10], 1);
}

TEST(Exit, LineModeSwitchesFollowTheAdapterAndAreSaved) {
  struct Case {
    pc::Adapter adapter;
    const char* tail;
    int lines;
  };
  // A count not offered for the adapter leaves 25 lines, as /43 does on a VGA; /25 does not take
  // back a /50 before it.
  const Case cases[] = {
      {pc::Adapter::Vga, "/50", 50},     {pc::Adapter::Vga, "/43", 25},
      {pc::Adapter::Vga, "/50 /25", 50}, {pc::Adapter::Ega, "/43", 43},
      {pc::Adapter::Ega, "/50", 25},     {pc::Adapter::Cga, "/43/50", 25},
      {pc::Adapter::Mda, "/50", 25},     {pc::Adapter::Vga, "/25", 25},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.NotFirstStart();
    pc::MachineConfig config;
    config.adapter = c.adapter;
    config.commandTail = c.tail;
    // Without keys the run stops at the bar, still in its line mode; an exit would bring the start
    // mode back.
    EXPECT_FALSE(run.Start(config));
    EXPECT_EQ(zeb::Ui.ScreenLines, c.lines) << c.tail;
    const int shown = c.lines > 25 ? c.lines : 25;
    EXPECT_EQ(run.pc().machine.video.rowsShown(), shown) << c.tail;
    const int statusColour = c.adapter == pc::Adapter::Mda ? 0x78 : 48;  // monochrome text
    EXPECT_EQ(run.pc().Attr(c.lines, 2), statusColour) << "status line on the last row, " << c.tail;
  }
}

TEST(Exit, TheSavedLineCountStaysOnTheNextStart) {
  ProgramRun run;
  run.NotFirstStart();
  run.Script([](host::HeadlessHost& h) { h.Key(kAltX); });
  pc::MachineConfig config;
  config.commandTail = "/50";
  ASSERT_TRUE(run.Start(config));
  EXPECT_EQ(run.ReadZeb()[2], 50);
  EXPECT_EQ(run.pc().machine.video.rowsShown(), 25);  // the start mode comes back at exit
  // The switch has to go, or it would set the 50 lines itself and hide whether the saved count was
  // read.
  config.commandTail = "";
  run.Script([](host::HeadlessHost&) {});
  EXPECT_FALSE(run.Start(config));
  EXPECT_EQ(zeb::Ui.ScreenLines, 50);
}

TEST(Exit, MissingEmptyOrHeadOnlyDataFilesStillRun) {
  struct Case {
    bool present;
    std::string bytes;
  };
  // The length is given because the first byte is zero and would end the string. Offset 2 holds
  // the line count, here 0x32, which is 50.
  const std::string head = std::string("\0\xff\x32\xff\1\xff\2\xff\3\xff\4\xff", 12);
  for (const Case& c : {Case{false, ""}, {true, ""}, {true, head}}) {
    ProgramRun run(c.present);
    if (c.present) run.WriteZeb(c.bytes);
    run.Script([](host::HeadlessHost& h) { h.Key(pc::keys::kEnter).Key(kAltX); });
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(zeb::Ui.ItemCount, 0);
    const std::string zeb = run.ReadZeb();
    ASSERT_GE(zeb.size(), 12u);
    // A given head comes back byte for byte; otherwise a new one is written with 25 (0x19) lines.
    if (c.bytes == head) {
      EXPECT_EQ(zeb, head);
    } else {
      EXPECT_EQ(zeb.substr(0, 3), std::string("\0\xff\x19", 3));
    }
  }
}

}  // namespace
