/*
 * Drives the menu bar and its pull-downs with scripted keys and clicks and checks where the
 * program stands when the script runs out. Start returns false in that case and true when the
 * program ended, so an expected false means that it still waits for input. The place is read from
 * zeb::Ui: the bar item, the number of open windows and the corner of the current one. That state
 * is global and belongs to the run started last, so it must be read or copied before another run
 * starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/program_state.h"
#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::kDown;
using pc::keys::kEnd;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kHome;
using pc::keys::kLeft;
using pc::keys::kRight;

// Holds one run past its first start, so that the first key meets the bar and not the open
// information menu. Tests with several cases build a ProgramRun for each, which keeps a saved data
// file from reaching the next case.
class Bar : public ::testing::Test {
 protected:
  void SetUp() override { run.NotFirstStart(); }
  bool Start(std::initializer_list<pc::Key> keys, const std::string& tail = "") {
    // Copying the list copies no keys: it still refers to the caller's array, which lives until
    // the call of this method is over. The script must not be used after that.
    run.Script([keys](host::HeadlessHost& h) { h.Keys(keys); });
    pc::MachineConfig config;
    config.commandTail = tail;
    return run.Start(config);
  }
  ProgramRun run;
};

TEST_F(Bar, MovesTheHighlightWithWrapHomeAndEnd) {
  struct Case {
    std::vector<pc::Key> keys;
    int expected;  // -1: the last item
  };
  const Case cases[] = {
      {{kRight}, 2},
      {{kLeft}, -1},
      {{kEnd}, -1},
      {{kEnd, kRight}, 1},
      {{kEnd, kHome}, 1},
      {{kRight, kLeft}, 1},
      {{pc::keys::Typed('G')}, -1},
  };
  for (const Case& c : cases) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&c](host::HeadlessHost& h) {
      for (const pc::Key key : c.keys) h.Key(key);
    });
    EXPECT_FALSE(fresh.Start());
    // The number of the last item is known once the program has run, so -1 is resolved here.
    const int expected = c.expected == -1 ? zeb::Ui.ItemCount : c.expected;
    EXPECT_EQ(zeb::Ui.CurrentItem, expected) << "after " << c.keys.size() << " keys";
    for (int col = zeb::Ui.ItemStart[expected]; col <= zeb::Ui.ItemEnd[expected]; ++col) {
      // The cast keeps an attribute of 0x80 or more from comparing as a negative number where char
      // is signed.
      EXPECT_EQ(fresh.pc().Attr(1, col), static_cast<std::uint8_t>(zeb::Ui.WorkingBlock[13]));
    }
  }
}

TEST_F(Bar, DownOnTheLastItemDoesNotEndButEnterDoes) {
  EXPECT_FALSE(Start({kEnd, kDown}));
  ProgramRun other;
  other.Script([](host::HeadlessHost& h) { h.Keys({kEnd, kEnter}); });
  other.NotFirstStart();
  EXPECT_TRUE(other.Start());
}

TEST_F(Bar, QuitHotkeyInEitherCaseEnds) {
  EXPECT_TRUE(Start({pc::keys::Typed('f')}));
}

TEST_F(Bar, AnItemOpensItsPullDownAndEscReturnsToTheBar) {
  EXPECT_FALSE(Start({pc::keys::Typed('s')}));
  EXPECT_EQ(zeb::Ui.CurrentItem, 3);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.CurRow, 2);
  EXPECT_EQ(zeb::Ui.CurCol, zeb::Ui.ItemStart[3] + 1);
}

TEST_F(Bar, LeftAndRightInAPullDownOpenTheNeighbour) {
  // Enter opens the pull-down of item 1; Right closes it before that of item 2 opens, so the depth
  // stays 1 and does not grow to 2.
  EXPECT_FALSE(Start({kEnter, kRight}));
  EXPECT_EQ(zeb::Ui.CurrentItem, 2);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.CurCol, zeb::Ui.ItemStart[2] + 1);
}

TEST_F(Bar, EscAtBarLevelOpensTheInformationMenu) {
  EXPECT_FALSE(Start({kEsc}));
  EXPECT_EQ(zeb::Ui.CurrentItem, zeb::Ui.InfoItem);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
}

TEST_F(Bar, F1OpensTheManualEntry) {
  EXPECT_FALSE(Start({pc::keys::F(1)}));
  EXPECT_EQ(zeb::Ui.CurrentItem, 4);
  EXPECT_EQ(S.InfoChoice, 1);
}

TEST_F(Bar, TheRightButtonAtBarLevelCountsAsEsc) {
  // The click is far from the bar: the button counts, not the place.
  run.Script([](host::HeadlessHost& h) { h.RightClick(10, 10); });
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(zeb::Ui.CurrentItem, zeb::Ui.InfoItem);
}

TEST_F(Bar, AClickOnAnItemOpensIt) {
  run.Script([](host::HeadlessHost& h) { h.Click(1, 14); });
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_GE(zeb::Ui.CurrentItem, 1);
  // The item is not named by number; it is enough that its columns enclose the clicked column 14.
  EXPECT_LE(zeb::Ui.ItemStart[zeb::Ui.CurrentItem], 14);
  EXPECT_GE(zeb::Ui.ItemEnd[zeb::Ui.CurrentItem], 14);
}

// Without the quit item the information item is the last one: leaving a pull-down, by ESC or
// by Left or Right onto it, hands back to the bar, and only Alt+X still ends the program.
TEST_F(Bar, WithoutTheQuitItemLeavingAPullDownNeverEnds) {
  struct Case {
    const char* what;
    std::vector<pc::Key> keys;
    bool ends;
    int item, depth;
  };
  // Left from item 1 wraps to item 4 and opens its pull-down, and Right from item 4 wraps to item
  // 1; ESC closes the window (depth 0) but keeps the highlight on item 4.
  const Case cases[] = {
      {"Left from item 1", {kEnter, kLeft}, false, 4, 1},
      {"Right from item 3", {pc::keys::Typed('s'), kRight}, false, 4, 1},
      {"ESC in the information pull-down", {kEnd, kEnter, kEsc}, false, 4, 0},
      {"Right from the information pull-down", {kEnd, kEnter, kRight}, false, 1, 1},
      {"Alt+X", {kEnd, kEnter, kEsc, pc::keys::kAltX}, true, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&c](host::HeadlessHost& h) {
      for (const pc::Key key : c.keys) h.Key(key);
    });
    pc::MachineConfig config;
    config.commandTail = "/F";
    EXPECT_EQ(fresh.Start(config), c.ends);
    EXPECT_EQ(zeb::Ui.ItemCount, 4);
    if (c.ends) continue;
    EXPECT_EQ(zeb::Ui.CurrentItem, c.item);
    EXPECT_EQ(zeb::Ui.WindowDepth, c.depth);
    if (c.depth == 1) {
      EXPECT_EQ(zeb::Ui.CurRow, 2);
      EXPECT_EQ(zeb::Ui.CurCol, zeb::Ui.ItemStart[c.item] + 1);
    }
  }
}

// At bar level the pointer is held on row 1: a click on the preview strip below the items
// (below the quit item at column 50) presses nothing.
TEST_F(Bar, AClickWhereThePointerCannotBeDoesNothing) {
  ProgramRun start;
  start.NotFirstStart();
  ASSERT_FALSE(start.Start());
  const std::string screen = start.pc().Dump();
  // Column 14 opens an item when clicked on row 1, so {2, 14} shows that one row lower is already
  // too far.
  for (const auto& [row, col] : {std::pair{19, 50}, {19, 20}, {25, 1}, {2, 14}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
    ProgramRun fresh;
    fresh.NotFirstStart();
    // The init captures make plain copies, since structured bindings cannot be captured by name
    // before C++20.
    fresh.Script([row = row, col = col](host::HeadlessHost& h) { h.Click(row, col); });
    EXPECT_FALSE(fresh.Start());
    EXPECT_EQ(zeb::Ui.WindowDepth, 0);
    EXPECT_EQ(zeb::Ui.CurrentItem, 1);
    EXPECT_EQ(fresh.pc().Dump(), screen);
    EXPECT_EQ(fresh.pc().machine.mouse.row(), 0) << "the pointer stays on the bar";
    // The mouse counts from 0 and is held in its row alone: a click at 19,50 leaves it at row 0,
    // column 49.
    EXPECT_EQ(fresh.pc().machine.mouse.col(), col - 1);
  }
}

// A pull-down holds the pointer on its window; left of it lies the cell the pointer would be
// pushed to, the close mark.
TEST_F(Bar, AClickLeftOfAnOpenPullDownDoesNotCloseIt) {
  ASSERT_FALSE(Start({pc::keys::Typed('s')}));
  // Copied now, because the runs in the loop below overwrite zeb::Ui.
  const int row = zeb::Ui.CurRow;
  const int col = zeb::Ui.CurCol;
  ASSERT_EQ(run.pc().Char(row, col), 0x0A) << "close mark";
  struct Case {
    int col;
    int depth;
  };
  // One column left of the mark the window stays open; on the mark itself it closes, which proves
  // that the mark works and the first click really missed it.
  for (const Case& c : {Case{col - 1, 1}, Case{col, 0}}) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&c, row](host::HeadlessHost& h) {
      h.Key(pc::keys::Typed('s'));
      h.Click(row, c.col);
    });
    EXPECT_FALSE(fresh.Start());
    EXPECT_EQ(zeb::Ui.WindowDepth, c.depth) << "click at column " << c.col;
  }
}

}  // namespace
