/*
 * Drives the frame style picker through the whole program, checking its picture, the ways to pick
 * a style and the ways to leave without one. Sample() gives the screen place of a style's sample,
 * which both the drawing checks and the clicks rely on. A pick must change a single byte of
 * Ui.WorkingBlock, the first of the chosen level's seven, close the picker and show in the preview
 * menu; leaving with ESC, the close mark or the right button must keep the block equal to
 * S.DefaultBlock.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/colour_editor/editor_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace editor;
using pc::keys::kEnter;
using pc::keys::kEsc;

// Corners of the ten frame styles: top-left, top-right, bottom-left, bottom-right.
constexpr std::array<std::array<int, 4>, 10> kCorners = {{
    {' ', ' ', ' ', ' '},
    {0xDA, 0xBF, 0xC0, 0xD9},
    {0xC9, 0xBB, 0xC8, 0xBC},
    {0xD6, 0xB7, 0xD3, 0xBD},
    {0xD5, 0xB8, 0xD4, 0xBE},
    {0xDB, 0xDB, 0xDB, 0xDB},
    {0xB1, 0xB1, 0xB1, 0xB1},
    {'_', '_', '_', '_'},
    {0xD6, 0xBF, 0xC8, 0xBE},
    {0xDA, 0xB7, 0xD4, 0xBC},
}};

// The delivered third level, which dresses the picker: frame style 4, window 0x3F, text 0x30,
// hotkey 0x31.
constexpr int kStyle = 4, kWindow = 0x3F, kText = 0x30, kHotkey = 0x31;

// Top-left cell of the sample of a style in the picker of a level item.
std::pair<int, int> Sample(int levelItem, int style) {
  // Two rows of five samples, each 3 rows by 5 columns with two blank columns between neighbours,
  // hence the step of 7. Style 9 lies 5 rows below the picker's top and 2 + 7 * 4 = 30 columns
  // right of its edge.
  return {PickerRow(levelItem) + (style < 5 ? 1 : 5), kPickerCol + 2 + 7 * (style % 5)};
}

TEST(FramePicker, ShowsTheTenStylesInTheThirdLevelsColours) {
  EditorRun run([](host::HeadlessHost& h) { h.Type("1r"); });
  ASSERT_TRUE(run.waiting());
  // The third level is level item 4, whose bytes start at position 9 + 7 * 3 = 30, index 29. If
  // the delivered block changes, the colour constants above have to follow.
  ASSERT_EQ(S.DefaultBlock.substr(29, 5), std::string({kStyle, kWindow, 0x3E, kText, kHotkey}));
  host::HeadlessPc& pc = run.pc();
  // Frame, three rows of samples, a gap row, three more rows of samples and the frame make 9 rows,
  // so the bottom is top + 8 and the gap top + 4.
  const int top = PickerRow(2), left = kPickerCol, bottom = top + 8, right = left + 36;

  EXPECT_EQ(pc.Char(top, left), 10) << "close mark";
  EXPECT_EQ(pc.Char(top, right), kCorners[kStyle][1]);
  EXPECT_EQ(pc.Char(bottom, left), kCorners[kStyle][2]);
  EXPECT_EQ(pc.Char(bottom, right), kCorners[kStyle][3]);
  EXPECT_EQ(pc.Attr(bottom, right), kWindow);
  EXPECT_EQ(pc.Attr(top + 4, left + 1), kWindow) << "the row between the samples";

  for (int style = 0; style <= 9; ++style) {
    SCOPED_TRACE(style);
    const auto [row, col] = Sample(2, style);
    EXPECT_EQ(pc.Char(row, col), kCorners[style][0]);
    EXPECT_EQ(pc.Char(row, col + 4), kCorners[style][1]);
    EXPECT_EQ(pc.Char(row + 2, col), kCorners[style][2]);
    EXPECT_EQ(pc.Char(row + 2, col + 4), kCorners[style][3]);
    EXPECT_EQ(pc.Attr(row, col), kText);
    EXPECT_EQ(pc.Attr(row + 2, col + 4), kText);
    // The digit sits between two blanks in the sample's middle row, and it alone has the hotkey
    // colour.
    EXPECT_EQ(pc.Text(row + 1, col + 1, 3), " " + std::to_string(style) + " ");
    EXPECT_EQ(pc.Attr(row + 1, col + 1), kText);
    EXPECT_EQ(pc.Attr(row + 1, col + 2), kHotkey);
  }
}

struct Pick {
  const char* what;
  int levelItem;
  Input pick;
  int style;
};

// The byte written is the style's number, not its digit; the preview shows it at once in the
// sample menu of the level, whose right-hand corners tell the style.
TEST(FramePicker, TheStylePickedIsTheLevelsFrameStyle) {
  const std::vector<Pick> cases = {
      {"7 typed", 2, [](host::HeadlessHost& h) { h.Type("7"); }, 7},
      {"5 typed", 3, [](host::HeadlessHost& h) { h.Type("5"); }, 5},
      {"a click on the corner of sample 9", 4,
       [](host::HeadlessHost& h) {
         const auto [row, col] = Sample(4, 9);
         // The bottom right corner, the farthest cell that still belongs to the sample.
         h.Click(row + 2, col + 4);
       },
       9},
      {"a click on the digit of sample 0", 6,
       [](host::HeadlessHost& h) {
         const auto [row, col] = Sample(6, 0);
         h.Click(row + 1, col + 2);
       },
       0},
      {"a click on the edge of sample 3", 5,
       [](host::HeadlessHost& h) {
         const auto [row, col] = Sample(5, 3);
         h.Click(row, col + 1);
       },
       3},
  };
  for (const Pick& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run([&c](host::HeadlessHost& h) {
      h.Type(std::string{LevelKey(c.levelItem), 'r'});
      c.pick(h);
    });
    ASSERT_TRUE(run.waiting());
    // The style is the first of a level's seven bytes: level item 2 writes position 16, level item
    // 6 position 44.
    EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(9 + 7 * (c.levelItem - 1), c.style));
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "the picker is closed, the element menu back";
    // The preview corners are looked up for level items 2 to 5, whose sample menus stand 18
    // columns apart; their right edges are at columns 21, 39, 57 and 75.
    if (c.levelItem >= 2 && c.levelItem <= 5) {
      const int right = 7 + 18 * (c.levelItem - 2) + 14;
      EXPECT_EQ(run.pc().Char(17, right), kCorners[c.style][1]);
      EXPECT_EQ(run.pc().Char(22, right), kCorners[c.style][3]);
    }
  }
}

TEST(FramePicker, OnlyDigitsAndEscAnswerAndEscChangesNothing) {
  // Sample 1 starts here, so the column before it is one of the two blank ones that separate it
  // from sample 0.
  const auto [gapRow, gapCol] = Sample(2, 1);
  struct Case {
    const char* what;
    Input input;
    int beeps;
  };
  // The two beeps expected in one case are for x and Enter, one each; ESC and the mouse make none.
  const std::vector<Case> cases = {
      {"ESC", [](host::HeadlessHost& h) { h.Key(kEsc); }, 0},
      {"the close mark", [](host::HeadlessHost& h) { h.Click(PickerRow(2), kPickerCol); }, 0},
      {"the right button", [](host::HeadlessHost& h) { h.RightClick(PickerRow(2) + 3, 30); }, 0},
      {"a letter and Enter, then ESC",
       [](host::HeadlessHost& h) { h.Type("x").Key(kEnter).Key(kEsc); }, 2},
      {"a click between two samples, then ESC",
       [gapRow = gapRow, gapCol = gapCol](host::HeadlessHost& h) {
         h.Click(gapRow + 1, gapCol - 1).Key(kEsc);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run([&c](host::HeadlessHost& h) {
      h.Type("1r");
      c.input(h);
    });
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
    EXPECT_EQ(zeb::Ui.WindowDepth, 2);
    EXPECT_EQ(run.beeps(), c.beeps);
  }
}

}  // namespace
