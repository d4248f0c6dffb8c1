/*
 * Checks the window stack: opening, drawing, nesting and closing, and the pointer's range in the
 * current window. Each test builds a WindowPc, whose patterned screen shows up a cell that is not
 * put back. Opening saves what the window and its shadow will cover in a slot of
 * zeb::Ui.SavedScreens, and closing writes it back and makes the level below current again. Title
 * and text are handed over through Ui.PendingTitle and Ui.PendingText, which have to be set before
 * OpenWindow and are empty after it.
 */
#include "zebmenu/ui/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui_windows/window_pc.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"

using namespace zeb;

namespace {

// MousePos hands back row and column together through references. These two helpers pick one of
// them for a check.
int MouseRow() {
  int row = 0, col = 0;
  MousePos(row, col);
  return row;
}
int MouseCol() {
  int row = 0, col = 0;
  MousePos(row, col);
  return col;
}

TEST(OpenWindow, CentresRoundingHalvesToEven) {
  struct Case {
    int lines, height, width, row, col;
  };
  // A row or column of 0 centres: (screen - size) / 2 + 1, with halves going to the even number.
  // Height 6 on 25 lines gives 10.5 and so 10, while width 75 gives 3.5 and so 4.
  for (const Case c : {Case{25, 6, 20, 10, 31},
                       {25, 8, 75, 10, 4},
                       {25, 5, 42, 11, 20},
                       {43, 6, 42, 20, 20},
                       {50, 7, 79, 22, 2}}) {
    WindowPc pc(c.lines);
    OpenWindow(0, 0, c.height, c.width, 0x1F, 1);
    EXPECT_EQ(zeb::Ui.CurRow, c.row) << c.lines << " " << c.height;
    EXPECT_EQ(zeb::Ui.CurCol, c.col) << c.width;
    EXPECT_EQ(zeb::Ui.WinRow[1], c.row);
    EXPECT_EQ(zeb::Ui.WinCol[1], c.col);
    EXPECT_EQ(pc.pc.Char(c.row, c.col), 0xDA);
    EXPECT_EQ(pc.pc.Char(c.row + c.height - 1, c.col + c.width - 1), 0xD9);
  }
}

TEST(OpenWindow, PendingTextRaisesTheHeightOnly) {
  WindowPc pc;
  // The literal is split because the "0" after it would be read as part of the hex escape.
  zeb::Ui.PendingText =
      "\x1e"
      "0|0|1Zeile|0|0|";  // five lines
  OpenWindow(5, 10, 3, 20, 0x1F, 1);
  // Five lines and two frame rows need 7, more than the 3 asked for. The bottom corner is
  // therefore in row 5 + 7 - 1 = 11.
  EXPECT_EQ(zeb::Ui.CurHeight, 7);
  EXPECT_EQ(zeb::Ui.WinHeight[1], 7);
  EXPECT_EQ(pc.pc.Char(11, 10), 0xC0);
  EXPECT_EQ(pc.pc.Text(8, 11, 5), "Zeile");
  EXPECT_TRUE(zeb::Ui.PendingText.empty());

  CloseWindow();
  // Two lines need 4 rows, fewer than the 6 asked for.
  zeb::Ui.PendingText =
      "\x1e"
      "0|0|";
  OpenWindow(5, 10, 6, 20, 0x1F, 1);
  EXPECT_EQ(zeb::Ui.CurHeight, 6);  // a height above the lines stays
}

TEST(OpenWindow, ShadowMovesTheColumnUntilItFits) {
  struct Case {
    int position, width, col, windowWidth, expected;
  };
  // Positions 1 and 3 need room on the left, so width 2 pushes the window to column 3. Positions 2
  // and 4 need it on the right: 80 - 10 - 2 + 1 = 69 for a window 10 wide. The right-hand limit is
  // not held at column 1, which is how 80 - 10 - 255 + 1 = -184 comes about.
  for (const Case c : {Case{3, 2, 1, 20, 3},
                       {4, 2, 0, 78, 1},
                       {1, 2, 2, 10, 3},
                       {2, 2, 75, 10, 69},
                       {4, 0, 75, 10, 71},
                       {0, 5, -7, 10, 1},
                       // Widths no window can fit: the window ends flush right or beyond;
                       // a negative width is no width.
                       {1, 255, 10, 10, 71},
                       {2, 255, 10, 10, -184},
                       {4, 2, 0, 200, -121},
                       {3, -4, -20, 10, 1}}) {
    WindowPc pc;
    UseTestBlock(c.position, c.width, 0x08);
    const Screen before = pc.now();
    OpenWindow(5, c.col, 6, c.windowWidth, 0x1F, 2);
    EXPECT_EQ(zeb::Ui.CurCol, c.expected) << c.position << " " << c.width << " " << c.col;
    EXPECT_EQ(zeb::Ui.WinCol[1], c.expected);
    // The restore has to work for windows that start left of the screen as well.
    CloseWindow();
    EXPECT_EQ(pc.now(), before) << c.position << " " << c.width << " " << c.col;
  }
}

TEST(OpenWindow, ShadowFallsDownRightAndTheSavedAreaCoversIt) {
  WindowPc pc;
  UseTestBlock(4, 2, 0x08);
  const Screen before = pc.now();
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  const Screen open = pc.now();
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const pc::Cell was = WindowPc::At(before, row, col);
      const pc::Cell is = WindowPc::At(open, row, col);
      const bool window = row >= 5 && row <= 10 && col >= 10 && col <= 29;
      // The shadow's bottom strip lies one row below the window and starts three columns in. The
      // side strip is two columns wide and starts one row down.
      const bool shadow = (row == 11 && col >= 13 && col <= 31) ||
                          (row >= 6 && row <= 10 && col >= 30 && col <= 31);
      if (window) {
        ASSERT_EQ(is.attr, 0x1F) << row << "," << col;
      } else if (shadow) {
        // In colour, a shadow changes the attribute and leaves the character readable.
        ASSERT_EQ(is, (pc::Cell{was.ch, 0x08})) << row << "," << col;
      } else {
        ASSERT_EQ(is, was) << row << "," << col;
      }
    }
  }
  EXPECT_EQ(pc.pc.Text(5, 10, 3), "\xc9\xcd\xcd");
  EXPECT_EQ(pc.pc.Text(6, 11, 3), "   ");

  // Closing puts back rows 5 .. 11, columns 10 .. 31, and nothing else.
  for (int row = 1; row <= 50; ++row) PrintAt(row, 1, std::string(80, 'X'), 0x4E);
  CloseWindow();
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // The saved area is one rectangle around window and shadow. It therefore also gives back
      // cells that neither of them covered, such as row 5, column 30 and row 11, columns 10 to 12.
      const bool saved = row >= 5 && row <= 11 && col >= 10 && col <= 31;
      const pc::Cell expected = saved ? WindowPc::At(before, row, col) : pc::Cell{'X', 0x4E};
      ASSERT_EQ(WindowPc::At(pc.now(), row, col), expected) << row << "," << col;
    }
  }
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_TRUE(zeb::Ui.SavedScreens[1].empty());
}

TEST(OpenWindow, MonochromeUsesTheTextColourAndShowsTheShadow) {
  WindowPc pc;
  UseTestBlock(4, 2, 0x07);
  zeb::Ui.MonoMode = 1;
  zeb::Ui.PendingTitle = "\x4fTITEL";
  zeb::Ui.PendingText =
      "\x1e"
      "1Zeile|";
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  // One substitute, 0x70, replaces the window colour 0x1F and also the title's own 0x4F.
  EXPECT_EQ(zeb::Ui.MonoTextColour, 0x70);
  EXPECT_EQ(pc.pc.Attr(5, 10), 0x70);
  EXPECT_EQ(pc.pc.Attr(7, 15), 0x70);
  EXPECT_EQ(pc.pc.Text(5, 18, 5), "TITEL");
  EXPECT_EQ(pc.pc.Attr(5, 18), 0x70);
  EXPECT_EQ(pc.pc.Text(6, 11, 5), "Zeile");
  EXPECT_EQ(pc.pc.Attr(6, 11), 0x70);
  // The ends of the bottom strip and of the side strip. In monochrome the shadow replaces the
  // character as well, with the shade block 178.
  for (const auto& [row, col] : {std::pair{11, 13}, {11, 31}, {6, 30}, {10, 31}}) {
    EXPECT_EQ(pc.pc.Char(row, col), 178) << row << "," << col;
    EXPECT_EQ(pc.pc.Attr(row, col), 0x07);
  }
}

TEST(OpenWindow, TitleIsCentredAndCutToTheInside) {
  struct Case {
    std::string title;
    int col;
    std::string shown;
  };
  // The inside is 10 columns wide and starts at screen column 11. "ABC" is centred at (10 - 3) / 2
  // + 1 = 4.5, which rounds to 4, so it starts in column 14. Sixteen letters are cut to 10 and
  // fill the inside.
  for (const Case& c : {Case{"ABCDEFGHIJKLMNOP", 11, "ABCDEFGHIJ"},
                        {"AB", 15, "AB"},
                        {"ABC", 14, "ABC"},
                        {"ABCDEFGHI", 12, "ABCDEFGHI"}}) {
    WindowPc pc;
    // The first byte of a title is its colour and is not printed.
    zeb::Ui.PendingTitle = "\x4f" + c.title;
    OpenWindow(5, 10, 6, 12, 0x1F, 2);
    EXPECT_EQ(pc.pc.Text(5, c.col, static_cast<int>(c.shown.size())), c.shown) << c.title;
    EXPECT_EQ(pc.pc.Attr(5, c.col), 0x4F);
    EXPECT_EQ(pc.pc.Char(5, 21), 0xBB) << "the corner stays";
    EXPECT_TRUE(zeb::Ui.PendingTitle.empty());
  }

  WindowPc plain;
  OpenWindow(5, 10, 6, 12, 0x1F, 2);
  const Screen untitled = plain.now();
  CloseWindow();
  // A title that holds just its colour byte has to look the same as no title.
  zeb::Ui.PendingTitle = "\x4f";
  OpenWindow(5, 10, 6, 12, 0x1F, 2);
  EXPECT_EQ(plain.now(), untitled);
}

TEST(OpenWindow, FrameStylesFromAnyBlockByte) {
  struct Case {
    int style;
    std::string chars;  // corners TL TR BL BR, then top, bottom, left, right
  };
  // Styles of 0 and below draw blanks, and those above 9 look like 9. The block can hold any byte,
  // so these values have to work too.
  for (const Case& c : {Case{0, "        "},
                        {-1, "        "},
                        {1, "\xda\xbf\xc0\xd9\xc4\xc4\xb3\xb3"},
                        {2, "\xc9\xbb\xc8\xbc\xcd\xcd\xba\xba"},
                        {3, "\xd6\xb7\xd3\xbd\xc4\xc4\xba\xba"},
                        {4, "\xd5\xb8\xd4\xbe\xcd\xcd\xb3\xb3"},
                        {5, "\xdb\xdb\xdb\xdb\xdf\xdc\xdb\xdb"},
                        {6, "\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1"},
                        {7, "______  "},
                        {8, "\xd6\xbf\xc8\xbe\xc4\xcd\xba\xb3"},
                        {9, "\xda\xb7\xd4\xbc\xc4\xcd\xb3\xba"},
                        {64, "\xda\xb7\xd4\xbc\xc4\xcd\xb3\xba"},
                        {255, "\xda\xb7\xd4\xbc\xc4\xcd\xb3\xba"}}) {
    WindowPc pc;
    const Screen before = pc.now();
    OpenWindow(5, 10, 4, 6, 0x1F, c.style);
    // Corners first, then one cell of each side, in the order of the expected string.
    const std::string got = {
        static_cast<char>(pc.pc.Char(5, 10)), static_cast<char>(pc.pc.Char(5, 15)),
        static_cast<char>(pc.pc.Char(8, 10)), static_cast<char>(pc.pc.Char(8, 15)),
        static_cast<char>(pc.pc.Char(5, 11)), static_cast<char>(pc.pc.Char(8, 11)),
        static_cast<char>(pc.pc.Char(6, 10)), static_cast<char>(pc.pc.Char(6, 15))};
    EXPECT_EQ(got, c.chars) << c.style;
    EXPECT_EQ(pc.pc.Text(6, 11, 4), "    ") << c.style;
    CloseWindow();
    EXPECT_EQ(pc.now(), before) << c.style;
  }
}

TEST(OpenWindow, WhatAWindowCoversComesBackWhateverTheBlockHolds) {
  struct Case {
    int style, position, width, colour, attr, row, col, height, windowWidth;
  };
  // Unusual shadow positions and widths, windows larger than the screen and windows partly outside
  // it. Saving and restoring have to cut the rectangle to the screen in the same way, or the
  // pattern would differ afterwards.
  for (const Case c : {Case{64, 4, 2, 0x08, 0x1F, 5, 10, 6, 20},
                       {255, 64, 200, 0xFF, 0x00, 0, 0, 6, 20},
                       {9, 1, 255, 0x80, 0x00, 1, 1, 3, 3},
                       {2, 4, 2, 0x08, 0x1F, 22, 70, 10, 30},
                       {2, 2, 2, 0x07, 0x1F, 1, 60, 5, 30},
                       {1, 1, 3, 0x07, 0x1F, 2, 0, 5, 30},
                       {5, 4, 0, 0x07, 0xFF, 0, 0, 60, 100},
                       {1, 3, 200, 0x07, 0x1F, -5, -5, 3, 3},
                       {6, 2, 1, 0x07, 0x1F, 49, 79, 8, 8}}) {
    WindowPc pc;
    UseTestBlock(c.position, c.width, c.colour);
    const Screen before = pc.now();
    OpenWindow(c.row, c.col, c.height, c.windowWidth, c.attr, c.style);
    CloseWindow();
    EXPECT_EQ(pc.now(), before) << c.style << " " << c.position << " " << c.width;
    EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  }
}

TEST(OpenWindow, AFilledSlotKeepsTheScreenButStillPrintsTheTitle) {
  WindowPc pc;
  UseTestBlock(4, 2, 0x08);
  const Screen desktop = pc.now();
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  // Lowers the depth but neither repaints the screen nor empties the slot, so the image of the
  // desktop stays in it.
  AbandonWindow();
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  ASSERT_FALSE(zeb::Ui.SavedScreens[1].empty());
  const std::string image = zeb::Ui.SavedScreens[1];
  const Screen shown = pc.now();

  zeb::Ui.PendingTitle = "\x4fNEU";
  // With the slot still filled, the window is neither saved nor drawn: colour 0x2F and frame style
  // 1 appear nowhere. The title alone is printed, at columns 18 to 20.
  OpenWindow(5, 10, 6, 20, 0x2F, 1);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.SavedScreens[1], image);
  const Screen reopened = pc.now();
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const bool title = row == 5 && col >= 18 && col <= 20;
      if (!title) {
        ASSERT_EQ(WindowPc::At(reopened, row, col), WindowPc::At(shown, row, col));
      }
    }
  }
  EXPECT_EQ(pc.pc.Text(5, 18, 3), "NEU");
  EXPECT_EQ(pc.pc.Attr(5, 18), 0x4F);

  // The slot still holds the first image, so a single close goes back to the desktop from before
  // both windows.
  CloseWindow();
  EXPECT_EQ(pc.now(), desktop);
}

TEST(CloseWindow, AtDepthZeroOnlyReselectsTheScreen) {
  WindowPc pc;
  const Screen before = pc.now();
  // A wrong value on purpose, so that the reset to 0 below can be seen.
  zeb::Ui.CurRow = 7;
  CloseWindow();
  CloseWindow();
  EXPECT_EQ(pc.now(), before);
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_EQ(zeb::Ui.CurRow, 0);
  EXPECT_EQ(zeb::Ui.CurCol, 0);
  // The whole screen counts as a window whose frame lies just outside it: rows 0 and 26, columns 0
  // and 81. Inside row 1 is thus screen row 1.
  EXPECT_EQ(zeb::Ui.CurHeight, 27);
  EXPECT_EQ(zeb::Ui.CurWidth, 82);
}

TEST(CloseWindow, NestedWindowsComeOffInOrderAlsoBeyondTenLevels) {
  WindowPc pc;
  UseTestBlock(4, 1, 0x08);
  std::vector<Screen> under;
  for (int k = 1; k <= 13; ++k) {
    under.push_back(pc.now());
    zeb::Ui.PendingTitle = "\x4f" + std::to_string(k);
    // Each window lies one row down and three columns right of the last, so the saved areas
    // overlap and closing in the wrong order would show.
    OpenWindow(k, 3 * k, 6, 20, 0x10 + k, k % 10);
    // The depth stops at 10 although 13 windows are open. What the further levels need is kept in
    // Ui.DisplacedWindows, which has to be empty again at the end.
    EXPECT_EQ(zeb::Ui.WindowDepth, std::min(k, 10));
    EXPECT_EQ(zeb::Ui.CurRow, k);
    EXPECT_EQ(pc.pc.Attr(k, 3 * k), 0x10 + k) << "window " << k << " is drawn";
  }
  for (int k = 13; k >= 1; --k) {
    CloseWindow();
    ASSERT_EQ(pc.now(), under[static_cast<std::size_t>(k - 1)]) << "closing window " << k;
    // Closing windows 13, 12 and 11 leaves the depth at 10, and only from window 10 on does it
    // fall.
    EXPECT_EQ(zeb::Ui.WindowDepth, std::min(k - 1, 10));
    EXPECT_EQ(zeb::Ui.CurRow, k - 1) << "the window below is current again";
  }
  EXPECT_TRUE(zeb::Ui.DisplacedWindows.empty());
}

TEST(WindowStack, KeepAsBackgroundLeavesThePictureForGood) {
  WindowPc pc;
  UseTestBlock(4, 2, 0x08);
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  const Screen withWindow = pc.now();
  // Drops the level and its saved image without repainting, so nothing can uncover what was below.
  KeepWindowAsBackground();
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_TRUE(zeb::Ui.SavedScreens[1].empty());
  EXPECT_EQ(zeb::Ui.CurRow, 0);
  OpenWindow(8, 20, 6, 20, 0x2F, 1);
  CloseWindow();
  // This close finds depth 0 and must leave the kept window on the screen.
  CloseWindow();
  EXPECT_EQ(pc.now(), withWindow);
}

TEST(WindowStack, AFullScreenLevelGivesBackAllFiftyRows) {
  WindowPc pc;
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  const Screen before = pc.now();
  OpenFullScreenLevel();
  EXPECT_EQ(zeb::Ui.WindowDepth, 2);
  EXPECT_EQ(zeb::Ui.CurRow, 0);
  EXPECT_EQ(zeb::Ui.CurWidth, 82);
  // Overwrites the 50 rows, so the check after closing shows that the level saved the rows below
  // the visible 25 too.
  PaintDesktop(3, 0x30, 32);
  PrintInWindow(1, 1, 0x1B, "Titel");
  EXPECT_EQ(pc.pc.Text(1, 1, 5), "Titel");
  CloseWindow();
  EXPECT_EQ(pc.now(), before);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.CurRow, 5);
}

TEST(PaintDesktop, FillsAllFiftyRowsAndSetsTheBorder) {
  WindowPc pc;
  PaintDesktop(3, 0x70, 176);
  EXPECT_EQ(pc.pc.machine.video.border(), 3);
  // Rows 26 and 50 lie below a 25-line screen but are filled as well.
  for (const int row : {1, 25, 26, 50}) {
    EXPECT_EQ(pc.pc.Row(row), std::string(80, '\xb0'));
    EXPECT_EQ(pc.pc.Attr(row, 80), 0x70);
  }
  PaintDesktop(20, 0x30, 32);  // no such border colour: the border stays
  EXPECT_EQ(pc.pc.machine.video.border(), 3);
  // In monochrome the border becomes 0 and the attribute 7, whatever colours are passed.
  zeb::Ui.MonoMode = 1;
  PaintDesktop(3, 0x30, 32);
  EXPECT_EQ(pc.pc.machine.video.border(), 0);
  EXPECT_EQ(pc.pc.Attr(50, 1), 7);
}

TEST(PrintInWindow, CutsToTheInsideAndCentresColumnZero) {
  struct Case {
    std::string text;
    int col, screenCol;
    std::string shown;
  };
  // Row 2 inside a window at row 5 is screen row 7. Column 0 centres with the same rounding as
  // titles: "ABCDE" gives 3.5 and so 4, which is screen column 14.
  for (const Case& c : {Case{"ABC", 0, 14, "ABC"},
                        {"ABCDE", 0, 14, "ABCDE"},
                        {"ABCDEFGHIJKLMN", 0, 11, "ABCDEFGHIJ"},
                        {"XY", 3, 13, "XY"},
                        {"ABCDEFGHIJKL", 1, 11, "ABCDEFGHIJ"}}) {
    WindowPc pc;
    OpenWindow(5, 10, 6, 12, 0x1F, 2);
    PrintInWindow(2, c.col, 0x4E, c.text);
    EXPECT_EQ(pc.pc.Text(7, c.screenCol, static_cast<int>(c.shown.size())), c.shown) << c.text;
    EXPECT_EQ(pc.pc.Attr(7, c.screenCol), 0x4E);
    // K is the first letter after the cut and would show here if the text ran into the frame.
    EXPECT_NE(pc.pc.Char(7, c.screenCol + static_cast<int>(c.shown.size())), 'K');
  }
  WindowPc mono;
  OpenWindow(5, 10, 6, 12, 0x1F, 2);
  // Set after opening, so the substitute 0x70 comes from PrintInWindow itself.
  zeb::Ui.MonoMode = 1;
  PrintInWindow(1, 1, 0x4E, "A");
  EXPECT_EQ(mono.pc.Attr(6, 11), 0x70);
}

TEST(MouseWindow, KeepsThePointerInTheCurrentWindow) {
  WindowPc pc;
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  // Opening a window has put the pointer on its top left corner.
  EXPECT_EQ(MouseRow(), 5);
  EXPECT_EQ(MouseCol(), 10);
  // Both moves are queued, and each Step lets the host apply one. The first is held at the bottom
  // right corner, the second at the top left.
  pc.pc.host.MoveTo(20, 70).MoveTo(1, 1);
  pc.Step();
  EXPECT_EQ(MouseRow(), 10);
  EXPECT_EQ(MouseCol(), 29);
  pc.Step();
  EXPECT_EQ(MouseRow(), 5);
  EXPECT_EQ(MouseCol(), 10);

  // Partly off the screen: the range ends at the last row and column.
  OpenWindow(22, 70, 10, 30, 0x1F, 2);
  // Width 30 fits at column 80 - 30 + 1 = 51 at most. The row stays 22, so the window runs off the
  // bottom and the pointer stops at row 25.
  EXPECT_EQ(zeb::Ui.CurCol, 51);
  pc.pc.host.MoveTo(50, 80);
  pc.Step();
  EXPECT_EQ(MouseRow(), 25);
  EXPECT_EQ(MouseCol(), 80);

  CloseWindow();
  CloseWindow();
  EXPECT_EQ(MouseRow(), 1);
  EXPECT_EQ(MouseCol(), 1);
  pc.pc.host.MoveTo(25, 80);
  pc.Step();
  EXPECT_EQ(MouseRow(), 25);
  EXPECT_EQ(MouseCol(), 80);
  // Moves the pointer directly, with no script step needed.
  MouseMoveTo(12, 33);
  EXPECT_EQ(MouseRow(), 12);
  EXPECT_EQ(MouseCol(), 33);
}

TEST(AddCloseBox, MarksTheCornerAndAClickThereIsEsc) {
  WindowPc pc;
  OpenWindow(5, 10, 6, 20, 0x1F, 2);
  AddCloseBox();
  EXPECT_EQ(pc.pc.Char(5, 10), 10);
  EXPECT_EQ(pc.pc.Attr(5, 10), 0x1F);
  EXPECT_EQ(MouseAreaCount(), 1);
  // The click reaches GetKey as Esc, through the one mouse area that the close box added.
  pc.pc.host.Click(5, 10);
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyCode, pc::keys::KeyCodeOf(pc::keys::kEsc));
}

}  // namespace
