/*
 * Checks how the command tail and the display adapter settle the start values, and how the
 * program's identity is read from its block. SwitchGiven looks for the switch text anywhere in
 * Ui.CommandTail; the line and monochrome modes combine such a search with the adapter. A case
 * that depends on hardware therefore calls StartPc first and then sets the tail, while the
 * identity test fills Ui.WorkingBlock before calling SetIdentityFromBlock.
 */
#include "zebmenu/ui/switches.h"

#include <gtest/gtest.h>

#include <string>

#include "block_fixture.h"
#include "installer/built_in_block.h"
#include "shell/identity.h"
#include "state/program_state.h"

using namespace zeb;

namespace {

using block_test::BlockTest;

using SwitchesTest = BlockTest;

TEST_F(SwitchesTest, CaseRulesAndSubstringMatch) {
  struct Case {
    const char* tail;
    const char* sw;
    bool given;
  };
  // The switch must stand in the tail unbroken: "/2 5" does not give /25, but "/250" does.
  for (const Case& c : {
           Case{"/m", "/M", true},  // "/M" is tested on the upper-cased tail
           {"x/monochrom", "/M", true},
           {"/M", "/M", true},
           {"/f", "/F", false},  // the others only in capitals
           {"/F", "/F", true},
           {"/FEIERABEND", "/F", true},  // also inside a longer word
           {"abc/Xyz", "/X", true},
           {"/x /b", "/X", false},
           {"/x /b", "/B", false},
           {"/B", "/B", true},
           {"/2 5", "/25", false},
           {"/250", "/25", true},
           {"", "/M", false},
       }) {
    zeb::Ui.CommandTail = c.tail;
    EXPECT_EQ(SwitchGiven(c.sw), c.given) << "tail '" << c.tail << "' switch " << c.sw;
  }
}

TEST_F(SwitchesTest, LineModesFollowTheAdapterAndTheLastApplicableWins) {
  struct Case {
    pc::Adapter adapter;
    const char* tail;
    int expected;
  };
  // The switches are tried in the order 25, 43, 50, and one the adapter cannot show is passed
  // over: "/50/43/25" on an EGA sets 25, then 43, and leaves out 50.
  for (const Case& c : {
           Case{pc::Adapter::Vga, "", 30},  // no switch: the value stays
           {pc::Adapter::Vga, "/25", 25},
           {pc::Adapter::Vga, "/43", 30},  // 43 lines need an EGA
           {pc::Adapter::Vga, "/25 /50", 50},
           {pc::Adapter::Vga, "/50 /25", 50},  // tested in a fixed order, not as typed
           {pc::Adapter::Ega, "/43", 43},
           {pc::Adapter::Ega, "/50", 30},
           {pc::Adapter::Ega, "/50/43/25", 43},
           {pc::Adapter::Cga, "/43 /50", 30},
           {pc::Adapter::Mda, "/25", 25},
       }) {
    StartPc(c.adapter);
    // 30 is none of the switchable values, so finding it afterwards means that no switch took
    // effect.
    zeb::Ui.ScreenLines = 30;
    zeb::Ui.CommandTail = c.tail;
    ApplyLineModeSwitches();
    EXPECT_EQ(zeb::Ui.ScreenLines, c.expected) << "tail '" << c.tail << "'";
  }
}

TEST_F(SwitchesTest, MonoModeFromAdapterOrSwitch) {
  struct Case {
    pc::Adapter adapter;
    const char* tail;
    int expected;
  };
  for (const Case& c : {Case{pc::Adapter::Vga, "", 0},
                        {pc::Adapter::Vga, "/m", 1},
                        {pc::Adapter::Cga, "/M", 1},
                        {pc::Adapter::Mda, "", 1},
                        {pc::Adapter::Ega, "/n", 0}}) {
    StartPc(c.adapter);
    zeb::Ui.CommandTail = c.tail;
    EXPECT_EQ(MonoModeFromStart(), c.expected) << "tail '" << c.tail << "'";
  }
}

TEST_F(SwitchesTest, IdentityComesFromTheBlock) {
  zeb::Ui.WorkingBlock = OwnStoredBlock();
  SetIdentityFromBlock();
  EXPECT_EQ(S.ProgramName, "KALIDORO");
  EXPECT_EQ(S.ProgramId, "ZEB-005-V12 KALIDORO.EXE VERSION 1.21");

  zeb::Ui.WorkingBlock = "ABC";  // a short block gives a short name, nothing worse
  SetIdentityFromBlock();
  EXPECT_EQ(S.ProgramName, "ABC");
}

}  // namespace
