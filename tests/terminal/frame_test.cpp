/*
 * Checks that FrameOf combines video memory, mouse pointer and cursor into one picture of the PC
 * screen, and that terminal size and PC line count stay separate values.
 */
#include <gtest/gtest.h>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"

using namespace zeb;

namespace {

TEST(FrameOf, ShowsVideoMemoryWithTheDriversPointerAndTheEditorsCursor) {
  host::HeadlessPc pc;
  pc.machine.video.Put(2, 4, pc::Cell{'A', 0x1E});
  pc.machine.video.Put(0, 0, pc::Cell{'B', 0x9F});
  pc.machine.mouse.HostMoveToCell(2, 4);

  host::term::Frame frame = host::term::FrameOf(pc.machine, {30, 100});
  EXPECT_EQ(frame.termRows, 30);
  EXPECT_EQ(frame.termCols, 100);
  EXPECT_EQ(frame.rows, 25);
  EXPECT_EQ(frame.at(2, 4), (pc::Cell{'A', 0x1E}));  // pointer hidden
  EXPECT_FALSE(frame.cursorVisible);

  pc.machine.mouse.Show();
  pc.machine.video.SetCursor(7, 9, true);
  // The pointer changes only the attribute: 1Eh AND 77h is 16h, XOR 77h gives 61h. The masks' low
  // bytes, FFh and 00h, leave the 'A' alone.
  frame = host::term::FrameOf(pc.machine, {25, 80});
  // Screen mask 77FFh, cursor mask 7700h: yellow on blue becomes blue on brown.
  EXPECT_EQ(frame.at(2, 4), (pc::Cell{'A', 0x61}));
  EXPECT_EQ(frame.at(0, 0), (pc::Cell{'B', 0x9F}));
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorRow, 7);
  EXPECT_EQ(frame.cursorCol, 9);
  EXPECT_FALSE(frame.mono);
}

TEST(FrameOf, FollowsTheLineModeAndTheAdapter) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::Mda;
  host::HeadlessPc mono(config);
  EXPECT_TRUE(host::term::FrameOf(mono.machine, {25, 80}).mono);

  host::HeadlessPc vga;
  // The frame's rows follow this mode, not the terminal: above, a 30-row terminal still gave 25.
  vga.machine.video.SetLineMode(50);
  const host::term::Frame frame = host::term::FrameOf(vga.machine, {50, 80});
  EXPECT_EQ(frame.rows, 50);
  EXPECT_FALSE(frame.blinking);
}

}  // namespace
