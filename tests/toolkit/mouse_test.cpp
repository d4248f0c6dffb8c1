/*
 * Checks how the toolkit turns mouse input into keys and positions. A test registers areas, moves
 * the emulated pointer and presses buttons from the host side, then calls MousePoll, which queues
 * the key of the area that was hit and returns -1 when a key is waiting, else 0. The keys are then
 * read from the ordinary keyboard buffer, so a test has to empty it before the next poll can tell
 * anything about the mouse.
 */
#include <climits>

#include "tests/toolkit/toolkit_fixture.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

class MouseTest : public ToolkitTest {
 protected:
  // The toolkit counts rows and columns from 1, the emulated mouse from 0.
  void PointAt(int row, int col) { pc.machine.mouse.HostMoveToCell(row - 1, col - 1); }
  pc::Mouse& mouse() { return pc.machine.mouse; }
  // Empties the buffer as well, since a key left in it would make the next MousePoll return -1.
  std::string Keys() {
    std::string out;
    for (std::string key = ReadKeyNoWait(); !key.empty(); key = ReadKeyNoWait()) out += key;
    return out;
  }
};

TEST_F(MouseTest, ClickOnAnAreaQueuesItsKey) {
  // The first area covers rows 5 to 6 and columns 10 to 14. At (6, 14) it wins over the later one,
  // but with lastN 2 only the two newest areas count and Shift+Tab is queued. A lastN of zero or
  // less admits no area, a huge one admits all.
  MouseAreaAdd(5, 10, 2, 5, 'a', 0);
  MouseAreaAdd(6, 10, 1, 70, pc::keys::kShiftTab.ch,
               pc::keys::kShiftTab.scan);  // overlaps the first on row 6
  MouseAreaAdd(20, 1, 1, 1, 27, 0);
  const struct {
    int row, col, lastN;
    int result;
    std::string keys;
  } cases[] = {
      {5, 10, 3, -1, "a"},
      {6, 14, 3, -1, "a"},
      {6, 15, 3, -1, pc::keys::KeyBytes({pc::keys::kShiftTab})},
      {6, 14, 2, -1, pc::keys::KeyBytes({pc::keys::kShiftTab})},
      {5, 12, 2, 0, ""},
      {20, 1, 1, -1, "\x1b"},
      {4, 10, 3, 0, ""},
      {5, 10, 0, 0, ""},
      {5, 10, INT_MIN, 0, ""},
      {5, 10, INT_MAX, -1, "a"},
  };
  for (const auto& c : cases) {
    PointAt(c.row, c.col);
    // Pressed and released before the poll, so the click must be remembered, not read from the
    // button's state.
    mouse().HostLeft(true);
    mouse().HostLeft(false);
    EXPECT_EQ(MousePoll(c.lastN), c.result) << c.row << "," << c.col << " last " << c.lastN;
    EXPECT_EQ(Keys(), c.keys) << c.row << "," << c.col << " last " << c.lastN;
  }
  EXPECT_TRUE(mouse().shown());
}

// With the pointer held on row 1, a click on row 19 must not reach the area at the edge the
// pointer is pushed to.
TEST_F(MouseTest, AClickWhereThePointerCannotBeQueuesNothing) {
  MouseSetRange(1, 1, 1, 80);
  MouseAreaAdd(1, 46, 1, 11, 'f', 0);
  MouseAreaAdd(19, 1, 1, 80, 'p', 0);
  // The pointer is pushed to (1, 50), inside the area of 'f' at columns 46 to 56, yet neither 'f'
  // nor 'p' may be queued.
  PointAt(19, 50);
  mouse().HostLeft(true);
  mouse().HostLeft(false);
  EXPECT_EQ(MousePoll(2), 0);
  EXPECT_EQ(Keys(), "");
  int row = 0, col = 0;
  MousePos(row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 50);
  PointAt(1, 50);
  mouse().HostLeft(true);
  mouse().HostLeft(false);
  EXPECT_EQ(MousePoll(2), -1);
  EXPECT_EQ(Keys(), "f");
}

TEST_F(MouseTest, AWaitingKeyComesFirstAndKeepsTheClick) {
  MouseAreaAdd(1, 1, 1, 1, 'm', 0);
  PointAt(1, 1);
  mouse().HostLeft(true);
  mouse().HostLeft(false);
  PutKeys(pc::keys::KeyBytes({pc::keys::Typed('k')}));
  // The -1 stands for the waiting 'k'; the click is left for the poll after it.
  EXPECT_EQ(MousePoll(1), -1);
  EXPECT_EQ(Keys(), "k");
  EXPECT_EQ(MousePoll(1), -1);
  EXPECT_EQ(Keys(), "m");
}

TEST_F(MouseTest, AHeldButtonRepeatsAfterHalfASecondThenEveryTenth) {
  MouseAreaAdd(3, 3, 1, 1, 'r', 0);
  PointAt(3, 3);
  mouse().HostLeft(true);
  // Waits are in microseconds and add up from the press: nothing at 499000, a repeat at 501000,
  // nothing at 551000, then repeats at 611000 and 711000.
  const struct {
    std::int64_t wait;
    int result;
  } steps[] = {{0, -1}, {0, 0}, {499000, 0}, {2000, -1}, {50000, 0}, {60000, -1}, {100000, -1}};
  for (const auto& step : steps) {
    Pause(step.wait);
    EXPECT_EQ(MousePoll(1), step.result) << "at " << pc.host.now();
    Keys();
  }
  mouse().HostLeft(false);
  EXPECT_EQ(MousePoll(1), 0);
  mouse().HostLeft(true);  // pressed again: at once
  EXPECT_EQ(MousePoll(1), -1);
  EXPECT_EQ(Keys(), "r");
}

TEST_F(MouseTest, QueuedClicksDoNotClearTheBuffer) {
  MouseAreaAdd(3, 3, 1, 1, 'r', 0);
  PointAt(3, 3);
  mouse().HostLeft(true);
  MousePoll(1);
  pc.machine.keyboard.Push({'s', 31});
  Pause(600000);
  // The repeat is due by now but is held back, and comes with the next poll once the buffer is
  // empty.
  EXPECT_EQ(MousePoll(1), -1);  // a key waits: nothing more queued
  EXPECT_EQ(Keys(), "rs");
  EXPECT_EQ(MousePoll(1), -1);
  EXPECT_EQ(Keys(), "r");
}

TEST_F(MouseTest, TheAreaListHoldsFiftyAndIsOnlyCutBack) {
  for (int i = 0; i < 60; ++i) MouseAreaAdd(1, i + 1, 1, 1, 'a', 0);
  EXPECT_EQ(MouseAreaCount(), 50);
  MouseAreaSetCount(70);
  EXPECT_EQ(MouseAreaCount(), 50);
  MouseAreaSetCount(2);
  EXPECT_EQ(MouseAreaCount(), 2);
  MouseAreaSetCount(-4);
  EXPECT_EQ(MouseAreaCount(), 0);
  MouseAreaAdd(1, 1, 1, 1, 'a', 0);
  ToolkitInit();
  EXPECT_EQ(MouseAreaCount(), 0);
}

TEST_F(MouseTest, ButtonsReportHeldOrPressedSinceTheLastLook) {
  mouse().HostLeft(true);
  mouse().HostLeft(false);
  mouse().HostRight(true);
  EXPECT_EQ(MouseLeftDown(), -1);
  EXPECT_EQ(MouseLeftDown(), 0);
  // The right button is still held, so each look reports it; the left one was only clicked and is
  // reported once.
  EXPECT_EQ(MouseRightDown(), -1);
  EXPECT_EQ(MouseRightDown(), -1);
  mouse().HostRight(false);
  EXPECT_EQ(MouseRightDown(), 0);
}

TEST_F(MouseTest, RangeAndPositionAreInCells) {
  MouseSetRange(3, 5, 10, 20);
  MouseSetPos(1, 1);
  int row = 0, col = 0;
  MousePos(row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 5);
  MouseSetPos(INT_MAX, INT_MAX);
  MousePos(row, col);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(col, 20);
  MouseSetRange(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  MouseSetPos(50, 80);
  MousePos(row, col);
  EXPECT_EQ(row, 50);
  EXPECT_EQ(col, 80);
  // Pulls the pointer from row 50 to row 25, the last one shown.
  MouseFullRange();  // the rows shown
  MousePos(row, col);
  EXPECT_EQ(row, 25);
  // Showing 50 lines widens the range too, without another MouseFullRange.
  SetScreenLines(50);
  MouseSetPos(50, 1);
  MousePos(row, col);
  EXPECT_EQ(row, 50);
}

TEST(MouseWithoutDriver, EverythingIsQuiet) {
  pc::MachineConfig config;
  config.mousePresent = false;
  host::HeadlessPc pc(config);
  ToolkitInit();
  WindowInit();
  MouseAreaAdd(1, 1, 80, 80, 'a', 0);
  pc.machine.mouse.HostLeft(true);
  MouseShow();
  EXPECT_EQ(MousePoll(1), 0);
  EXPECT_FALSE(pc.machine.mouse.shown());
  EXPECT_EQ(MouseLeftDown(), 0);
  // Starting from 7 shows that MousePos writes zeros and does not just leave its arguments alone.
  int row = 7, col = 7;
  MousePos(row, col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(ReadKeyNoWait(), "");
  PutKeys(pc::keys::KeyBytes({pc::keys::Typed('a')}));
  EXPECT_EQ(MousePoll(1), -1);
}

}  // namespace
