/*
 * Checks drawing, reading, saving and scrolling on the emulated text screen. Most tests first fill
 * the screen with a known character and colour, make the toolkit call and then read single cells
 * back, so that a cell written by mistake shows up as well as one left out. Coordinates count from
 * 1, and the drawing area is the whole video memory of 50 rows by 80 columns. What falls outside
 * it is clipped.
 */
#include <climits>
#include <string>

#include "tests/toolkit/toolkit_fixture.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace {

using ScreenTest = ToolkitTest;

// The glyphs of a 4 x 6 frame at (2, 3): corners top-left, top-right, bottom-left,
// bottom-right, then top line, bottom line, left side, right side.
std::string FrameGlyphs(const host::HeadlessPc& pc) {
  // Four rows from row 2 end at row 5, and six columns from column 3 end at column 8. The
  // conversion to UTF-8 lets the expected glyphs be written as they look.
  const std::string bytes{static_cast<char>(pc.Char(2, 3)), static_cast<char>(pc.Char(2, 8)),
                          static_cast<char>(pc.Char(5, 3)), static_cast<char>(pc.Char(5, 8)),
                          static_cast<char>(pc.Char(2, 5)), static_cast<char>(pc.Char(5, 5)),
                          static_cast<char>(pc.Char(3, 3)), static_cast<char>(pc.Char(4, 8))};
  return pc::Cp437ToUtf8(bytes);
}

TEST_F(ScreenTest, FramesDrawEveryStyle) {
  const struct {
    int style;
    const char* glyphs;
  } cases[] = {
      {-3, "        "}, {0, "        "}, {1, "┌┐└┘──││"}, {2, "╔╗╚╝══║║"},
      {3, "╓╖╙╜──║║"},  {4, "╒╕╘╛══││"}, {5, "████▀▄██"}, {6, "▒▒▒▒▒▒▒▒"},
      {7, "______  "},  {8, "╓┐╚╛─═║│"}, {9, "┌╖╘╝─═│║"}, {200, "┌╖╘╝─═│║"},
  };
  for (const auto& c : cases) {
    FillBox(1, 1, 25, 80, 'x', 7);
    DrawFrame(2, 3, 4, 6, 0x1F, c.style, 0, 0);
    EXPECT_EQ(FrameGlyphs(pc), c.glyphs) << "style " << c.style;
    EXPECT_EQ(pc.Attr(2, 3), 0x1F);
    EXPECT_EQ(pc.Char(3, 4), 'x') << "the inside stays without clear";
    EXPECT_EQ(pc.Char(1, 3), 'x');
    EXPECT_EQ(pc.Char(2, 9), 'x');
  }
}

TEST_F(ScreenTest, FrameColourZeroTakesTheTopLeftCellAndClearBlanksTheInside) {
  FillBox(1, 1, 25, 80, 'x', 0x07);
  PrintAt(2, 3, "x", 0x4E);
  // Colour 0 takes over 0x4E from the cell at (2, 3), for the border and the cleared inside alike.
  DrawFrame(2, 3, 4, 6, 0, 2, 0, 1);
  EXPECT_EQ(pc.Attr(2, 3), 0x4E);
  EXPECT_EQ(pc.Attr(5, 8), 0x4E);
  EXPECT_EQ(pc.Text(3, 4, 4), "    ");
  EXPECT_EQ(pc.Attr(4, 7), 0x4E);
}

TEST_F(ScreenTest, ShadowColoursTwoColumnsBesideAndTheRowBelow) {
  for (const int side : {1, 2}) {
    // The fill colour must differ from 7, the colour of a shadow, or the map could not tell them
    // apart.
    FillBox(1, 1, 25, 80, 'x', 0x70);
    // The shadow lies one row lower than the frame and two columns to its side: for side 2 it
    // takes columns 16 to 17 on rows 6 to 8 and columns 12 to 17 on row 9. Side 1 is its mirror
    // image on the left.
    DrawFrame(5, 10, 4, 6, 0x1F, 1, side, 0);  // rows 5..8, columns 10..15
    std::string map;
    for (int row = 4; row <= 10; ++row) {
      for (int col = 6; col <= 19; ++col) {
        const bool frame = col >= 10 && col <= 15 && row >= 5 && row <= 8;
        if (!frame) {
          ASSERT_EQ(pc.Char(row, col), 'x') << "a shadow keeps the characters";
        }
        map += pc.Attr(row, col) == 7 ? 's' : pc.Attr(row, col) == 0x1F ? 'F' : '.';
      }
      map += '\n';
    }
    const char* expected = side == 2 ? "..............\n"
                                       "....FFFFFF....\n"
                                       "....F....Fss..\n"
                                       "....F....Fss..\n"
                                       "....FFFFFFss..\n"
                                       "......ssssss..\n"
                                       "..............\n"
                                     : "..............\n"
                                       "....FFFFFF....\n"
                                       "..ssF....F....\n"
                                       "..ssF....F....\n"
                                       "..ssFFFFFF....\n"
                                       "..ssssss......\n"
                                       "..............\n";
    EXPECT_EQ(map, expected) << "shadow " << side;
  }
}

TEST_F(ScreenTest, TinyFramesStayInTheirCells) {
  FillBox(1, 1, 25, 80, 'x', 7);
  // A single cell gets just the top-left corner. One row gets the top line with its corners, one
  // column the left side with its corners, and clearing must not touch them as there is no inside.
  DrawFrame(2, 2, 1, 1, 7, 1, 0, 1);
  EXPECT_EQ(pc.Char(2, 2), 0xDA);
  DrawFrame(4, 2, 2, 2, 7, 2, 0, 1);
  EXPECT_EQ(pc::Cp437ToUtf8(pc.Text(4, 2, 2) + pc.Text(5, 2, 2)), "╔╗╚╝");
  DrawFrame(7, 2, 1, 4, 7, 1, 0, 1);
  EXPECT_EQ(pc::Cp437ToUtf8(pc.Text(7, 1, 6)), "x┌──┐x");
  DrawFrame(9, 2, 3, 1, 7, 1, 0, 1);
  EXPECT_EQ(pc::Cp437ToUtf8(pc.Text(9, 2, 1) + pc.Text(10, 2, 1) + pc.Text(11, 2, 1)), "┌│└");
  EXPECT_EQ(pc.Char(12, 2), 'x');
}

TEST_F(ScreenTest, TextIsClippedToVideoMemory) {
  FillBox(1, 1, 50, 80, '.', 7);
  // Columns -1 and 0 take A and B, so C is the first letter to show, in column 1.
  PrintAt(1, -1, "ABCDE", 0x1E);
  PrintAt(2, 78, "XYZW", 0x1E);
  PrintCharsAt(50, 80, "QR");
  PrintAt(51, 1, "never", 7);
  PrintAt(0, 1, "never", 7);
  EXPECT_EQ(pc.Text(1, 1, 4), "CDE.");
  EXPECT_EQ(pc.Attr(1, 1), 0x1E);
  EXPECT_EQ(pc.Text(2, 77, 4), ".XYZ");
  EXPECT_EQ(pc.Char(50, 80), 'Q');
  // PrintCharsAt changes the character and leaves the colour of the cell.
  EXPECT_EQ(pc.Attr(50, 80), 7);
  // Reading pads with blanks for places beside the screen, on the right here and on the left
  // below, but a length of INT_MAX is cut to the 80 columns.
  EXPECT_EQ(ScreenText(2, 79, 5), "YZ   ");
  EXPECT_EQ(ScreenText(1, -1, 4), "  CD");
  EXPECT_EQ(ScreenText(1, 1, INT_MAX).size(), 80u);
  EXPECT_EQ(ScreenText(INT_MIN, INT_MIN, -5), "");
}

TEST_F(ScreenTest, ExtremeRectanglesAreHarmless) {
  // Sums such as row plus height would overflow an int for these values. Nothing is compared
  // inside the loops; the calls only have to return without harm.
  const int extremes[] = {INT_MIN, -10000, -5, 0, 1, 10000, INT_MAX};
  for (const int a : extremes) {
    for (const int b : extremes) {
      FillBox(a, b, b, a, 'F', 0x11);
      ColorBox(b, a, a, b, 0x22);
      DrawFrame(a, b, a, b, 0, 9, 2, 1);
      DrawFrame(b, a, INT_MAX, INT_MAX, 0x33, 5, 1, 1);
      RestoreScreen(a, b, SaveScreen(a, b, b, a));
      ScrollUp(a, b, b, a, a, 7);
      ScrollDown(b, a, a, b, b, 7);
    }
  }
  FillBox(-5, -5, 10000, 10000, 'F', 0x1E);
  EXPECT_EQ(pc.Text(1, 1, 1) + pc.Text(50, 80, 1), "FF");
  // A negative width covers no cell, so the F from the fill before stays.
  FillBox(1, 1, 10000, -5, 'G', 0x1E);
  EXPECT_EQ(pc.Char(1, 1), 'F');
}

TEST_F(ScreenTest, SavedRectanglesComeBackWherePutBack) {
  for (int row = 1; row <= 50; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // The letter depends on row plus column and the colour is the row number, so a cell put back
      // in the wrong place can be noticed.
      PrintAt(row, col, std::string(1, static_cast<char>('A' + (row + col) % 26)), row);
    }
  }
  const std::string whole = SaveScreen(1, 1, 50, 80);
  const struct {
    int row, col, height, width;
  } rects[] = {{3, 4, 5, 6}, {48, 78, 5, 5}, {-1, -1, 4, 4}, {1, 1, 50, 80}};
  for (const auto& r : rects) {
    const std::string saved = SaveScreen(r.row, r.col, r.height, r.width);
    // Two bytes for each cell, character and colour, with at most 20 more for the whole copy.
    EXPECT_LE(saved.size(), 20u + 2u * 50 * 80);
    FillBox(1, 1, 50, 80, ' ', 0);
    RestoreScreen(r.row, r.col, saved);
    for (int row = 1; row <= 50; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const bool inside =
            row >= r.row && row < r.row + r.height && col >= r.col && col < r.col + r.width;
        // The screen was blanked and the pattern has no blanks, so a character other than a blank
        // means the cell was put back.
        ASSERT_EQ(pc.Char(row, col) != ' ', inside) << row << "," << col;
      }
    }
    RestoreScreen(1, 1, whole);
  }
  // Put back elsewhere, the part that was on screen keeps its place in the rectangle.
  const std::string corner = SaveScreen(-1, -1, 4, 4);  // only rows 1..2, columns 1..2
  const std::string original = pc.Text(1, 1, 2) + pc.Text(2, 1, 2);
  RestoreScreen(11, 21, corner);
  EXPECT_EQ(pc.Text(13, 23, 2) + pc.Text(14, 23, 2), original);
  EXPECT_EQ(pc.Attr(14, 24), 2);
  EXPECT_EQ(SaveScreen(51, 1, 3, 3), "");
}

TEST_F(ScreenTest, DamagedCopiesPutBackOnlyWholeCells) {
  FillBox(1, 1, 50, 80, 'A', 7);
  std::string saved = SaveScreen(1, 1, 2, 3);
  FillBox(1, 1, 50, 80, '.', 7);
  for (const std::string& bad :
       {std::string(), std::string("abc"), std::string(10, '\xff'), std::string(9, '\0')}) {
    RestoreScreen(1, 1, bad);
  }
  // The cell at (2, 3) has lost its second byte and is skipped whole, so it keeps the '.' from the
  // fill.
  saved.resize(saved.size() - 1);  // five cells and half of the sixth
  RestoreScreen(1, 1, saved);
  EXPECT_EQ(pc.Text(1, 1, 4) + pc.Text(2, 1, 4), "AAA.AA..");
  EXPECT_EQ(pc.Char(3, 1), '.');
}

TEST_F(ScreenTest, ScrollTakesOneBasedCorners) {
  for (int row = 1; row <= 5; ++row) PrintAt(row, 2, std::string(1, '0' + row), 7);
  // Only rows 2 to 4 move: 1 2 3 4 5 becomes 1 3 4 blank 5, and the new line takes the given
  // colour. Scrolling all five rows down by two then leaves blank, blank, 1, 3, 4.
  ScrollUp(2, 2, 4, 2, 1, 0x30);
  EXPECT_EQ(
      pc.Text(1, 2, 1) + pc.Text(2, 2, 1) + pc.Text(3, 2, 1) + pc.Text(4, 2, 1) + pc.Text(5, 2, 1),
      "134 5");
  EXPECT_EQ(pc.Attr(4, 2), 0x30);
  ScrollDown(1, 2, 5, 2, 2, 7);
  EXPECT_EQ(pc.Text(3, 2, 1) + pc.Text(5, 2, 1), "14");
}

}  // namespace
