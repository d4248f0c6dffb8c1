/*
 * Checks the menu bar in screen row 1, from its marked text to the keys its mouse areas give. Each
 * test builds a MenuPc, sets fields of the shared zeb::Ui and compares screen cells, colours and
 * Ui fields afterwards. The bar is drawn and measured first. The mouse areas, the highlight and
 * the pointer's range then build on the item columns that measuring leaves in Ui.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/ui_menus/menu_pc.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

// The "@" pairs enclose the hotkeys and do not show, so this fills 22 columns: " INSTALL  FARBE
// ENDE ".
const std::string kBar = " @I@NSTALL  @F@ARBE  @E@NDE ";

TEST(LoadMenuColours, TakesTheLevelRecordAndZeroBeyondTheBlock) {
  struct Case {
    int level, mono;
    std::string block;
    std::vector<int> colours;
  };
  std::string block = TestBlock();
  // Code k of level L is read from index 7 + 7 * L + k, so these three bytes are codes 1 to 3 of
  // level 6. Level -2 reaches index 0 with code 7, which gives the 'K'.
  block[50] = 4;
  block[51] = 2;
  block[52] = 8;
  block[7 + 7 * 2 + 6] = '\xf0';
  const std::string shortBlock = std::string("KALI") + "DORO" + "\x02\x1f";
  const std::vector<Case> cases = {
      {0, 0, block, {1, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
      {1, 0, block, {2, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}},
      {2, 0, block, {3, 0x32, 0x33, 0x34, 0x35, 0xF0, 0x37}},
      {5, 0, block, {1, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67}},
      {3, 1, block, {1, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67}},
      {6, 0, block, {4, 2, 8, 0, 0, 0, 0}},
      {-2, 0, block, {0, 0, 0, 0, 0, 0, 'K'}},
      {1000000, 0, block, {0, 0, 0, 0, 0, 0, 0}},
      {INT_MIN, 0, block, {0, 0, 0, 0, 0, 0, 0}},
      {0, 0, shortBlock, {2, 0x1F, 0, 0, 0, 0, 0}},
      {0, 0, "", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    MenuPc pc;
    zeb::Ui.WorkingBlock = c.block;
    zeb::Ui.MonoMode = c.mono;
    // A value that no case expects shows up a code left unwritten, even where zero is due.
    zeb::Ui.MenuColours.fill(99);
    LoadMenuColours(c.level);
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(zeb::Ui.MenuColours[static_cast<std::size_t>(k)],
                c.colours[static_cast<std::size_t>(k - 1)])
          << "level " << c.level << " code " << k;
    }
  }
}

TEST(PrintHotkeyItem, PaintsTheWholeRowAndRedrawsMarkedLetters) {
  MenuPc pc;
  // One pair may enclose several letters: "@AB@" marks columns 12 and 13.
  PrintHotkeyItem(1, " @I@NSTALL  x@AB@C ", 0x12, 0x15);
  EXPECT_EQ(pc.pc.Row(1), " INSTALL  xABC " + std::string(65, ' '));
  for (int col = 1; col <= 80; ++col) {
    const bool hot = col == 2 || col == 12 || col == 13;
    EXPECT_EQ(pc.pc.Attr(1, col), hot ? 0x15 : 0x12) << col;
  }
  EXPECT_EQ(pc.pc.Row(2), std::string(80, '\xb0')) << "nothing runs over";
  EXPECT_EQ(zeb::Ui.MonoTextColour, 0x7F);
}

TEST(MenuBar, DrawMeasureAreasAndHighlight) {
  MenuPc pc;
  zeb::Ui.BarText = kBar;
  zeb::Ui.ItemCount = 3;
  // Differs from the highlighted item 2, so the pointer's column 17 below, the start of item 3,
  // comes from here.
  zeb::Ui.CurrentItem = 3;
  DrawMenuBar();
  MeasureMenuBar();
  ClearMouseAreas();
  AddMenuBarAreas();
  HighlightMenuBarItem(2);
  ConfineMouseToMenuBar();

  EXPECT_EQ(pc.pc.Row(1), " INSTALL  FARBE  ENDE " + std::string(58, ' '));
  // Index 0 is unused. An item takes in the blank on either side: " FARBE " is columns 10 to 16.
  EXPECT_EQ(zeb::Ui.ItemStart, (std::vector<int>{0, 1, 10, 17}));
  EXPECT_EQ(zeb::Ui.ItemEnd, (std::vector<int>{0, 9, 16, 22}));
  EXPECT_EQ(zeb::Ui.HotkeyLetters, "IFE");
  for (int col = 1; col <= 80; ++col) {
    // The highlight also covers the item's hotkey in column 11.
    const int expected = col >= 10 && col <= 16 ? 0x16 : col == 2 || col == 18 ? 0x15 : 0x14;
    EXPECT_EQ(pc.pc.Attr(1, col), expected) << col;
  }
  EXPECT_EQ(MouseAreaCount(), 3);
  EXPECT_EQ(zeb::Ui.KeptMouseAreas, 3);

  int row = 0, col = 0;
  MousePos(row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 17);
  pc.script().MoveTo(10, 40);
  WaitForInput(0);
  MousePos(row, col);
  EXPECT_EQ(row, 1) << "the pointer stays on the bar";
  EXPECT_EQ(col, 40);

  // Column 12 lies in item 2, so the click arrives as its hotkey.
  pc.script().Click(1, 12);
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyText, "F");
  EXPECT_EQ(MouseAreaCount(), 3) << "the bar's areas survive the key";
}

TEST(MenuBar, ItemsThatTheTextDoesNotHoldAreLeftOut) {
  struct Case {
    std::string bar;
    int count;
    std::vector<int> starts;
    std::string hotkeys;
  };
  // An item counts only if its pair is closed, so " @A@ @B" holds one. Missing items keep start 0,
  // and a count of -1 leaves just the unused index 0.
  const std::vector<Case> cases = {
      {" @A@B", 3, {0, 1, 0, 0}, "A"}, {"", 2, {0, 0, 0}, ""}, {" @A@ @B@ ", 1, {0, 1}, "A"},
      {" @A@ @B", 2, {0, 1, 0}, "A"},  {kBar, -1, {0}, ""},
  };
  for (const Case& c : cases) {
    MenuPc pc;
    zeb::Ui.BarText = c.bar;
    zeb::Ui.ItemCount = c.count;
    zeb::Ui.CurrentItem = 2;
    DrawMenuBar();
    MeasureMenuBar();
    ClearMouseAreas();
    AddMenuBarAreas();
    const std::string row = pc.pc.Row(1);
    HighlightMenuBarItem(2);
    ConfineMouseToMenuBar();
    EXPECT_EQ(zeb::Ui.ItemStart, c.starts) << c.bar;
    EXPECT_EQ(zeb::Ui.ItemEnd.size(), c.starts.size());
    EXPECT_EQ(zeb::Ui.HotkeyLetters, c.hotkeys) << c.bar;
    EXPECT_EQ(MouseAreaCount(), static_cast<int>(c.hotkeys.size()));
    EXPECT_EQ(zeb::Ui.KeptMouseAreas, static_cast<int>(c.hotkeys.size()));
    EXPECT_EQ(pc.pc.Row(1), row) << "no second item to highlight";
    for (int col = 1; col <= 80; ++col) EXPECT_NE(pc.pc.Attr(1, col), 0x16) << c.bar;
  }
}

}  // namespace
