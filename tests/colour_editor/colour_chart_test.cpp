/*
 * Drives the colour chart through the whole program: scripted keys and clicks open it, choose or
 * refuse a code, and the tests then read the screen, Ui.WorkingBlock and the window depth. Code 16
 * r + k sits in grid row r, column k, and a choice writes one byte of the block, placed by level
 * and element. A run ends when its input is used up, so the state examined is that of a program
 * still waiting; waiting() is asserted before anything else is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/colour_editor/editor_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace editor;
using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kLeft;
using pc::keys::kShiftTab;

// Opens the chart for level item 3, element 6 (the second menu level's bar colour).
void OpenChart(host::HeadlessHost& h) {
  // The key 2 belongs to level item 3 and b to element 6; EditorRun has already typed the m that
  // opens the level menu.
  h.Type("2b");
}

std::string Digits(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", code);
  return text;
}

TEST(ColourChart, ShowsEveryCodeInItsOwnColourOrInTheMonochromeOne) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    EditorRun run(OpenChart, mono ? "/M" : "");
    ASSERT_TRUE(run.waiting());
    host::HeadlessPc& pc = run.pc();
    // The chart is 20 rows by 69 columns, frame included, so its last row and column lie 19 and 68
    // further on.
    const int bottom = kChartRow + 19, right = kChartCol + 68;

    EXPECT_EQ(pc.Char(kChartRow, kChartCol), 10) << "close mark";
    // The top left corner is missing because the close mark stands there; the last two points are
    // the middle of the side edges.
    for (const auto& [row, col] : {std::pair{kChartRow, right},
                                   {bottom, kChartCol},
                                   {bottom, right},
                                   {kChartRow + 5, kChartCol},
                                   {kChartRow + 5, right}}) {
      EXPECT_EQ(pc.Char(row, col), 0xDB) << row << "," << col;
      EXPECT_EQ(pc.Attr(row, col), mono ? 0x70 : 15) << row << "," << col;
    }
    // 20 blanks, 27 characters and 20 blanks fill the 67 columns inside the frame; 0x8E is the
    // capital A umlaut of code page 437.
    const std::string title =
        std::string(20, ' ') + "BITTE EINEN FARBCODE W\x8e" + "HLEN" + std::string(20, ' ');
    EXPECT_EQ(pc.Text(kChartRow, kChartCol + 1, 67), title);
    EXPECT_EQ(pc.Text(kChartRow + 1, kChartCol + 1, 67), std::string(67, ' '));
    EXPECT_EQ(pc.Text(kChartRow + 18, kChartCol + 1, 67), std::string(67, ' '));
    for (int col = kChartCol + 1; col < right; ++col) {
      EXPECT_EQ(pc.Attr(kChartRow, col), mono ? 0x70 : 242) << col;
      EXPECT_EQ(pc.Attr(kChartRow + 1, col), mono ? 0x70 : 15) << col;
    }

    for (int code = 0; code <= 255; ++code) {
      const int r = code / 16, k = code % 16;
      // The last grid column is one cell wider, which gives its codes a blank on the right too:
      // code 79 is row 4, column 15 and reads " 079 ", while code 78 reads " 078".
      const int width = k == 15 ? 5 : 4;
      EXPECT_EQ(pc.Text(CellRow(r), CellCol(k), width),
                (" " + Digits(code) + "  ").substr(0, width))
          << code;
      for (int i = 0; i < width; ++i) {
        EXPECT_EQ(pc.Attr(CellRow(r), CellCol(k) + i), mono ? 0x70 : code) << code << "+" << i;
      }
    }

    if (mono) continue;  // the key line's monochrome colours are the menus'
    const std::string keyLine = " RETURN = EINGABE" + std::string(36, ' ') + "ESC = ABBRUCH ";
    EXPECT_EQ(pc.Text(bottom, kChartCol + 1, 67), keyLine);
    for (int i = 1; i <= 67; ++i) {
      // i counts from the frame, so it is one more than the index in keyLine: ESC begins at index
      // 17 + 36 = 53, which is i = 54.
      const bool hotkey = (i >= 2 && i <= 7) || (i >= 54 && i <= 56);  // RETURN, ESC
      EXPECT_EQ(pc.Attr(bottom, kChartCol + i), hotkey ? 244 : 240) << i;
    }
  }
}

struct Choice {
  const char* what;
  int levelItem, element;
  Input choose;
  int position, value;
};

TEST(ColourChart, TheCodeChosenGoesIntoTheChosenLevelAndElement) {
  // The position is 9 + 7 * (levelItem - 1) + (element - 1): level item 3, element 6 gives 9 + 14
  // + 5 = 28. The values of the pointer cases follow from the grid: row 4, column 15 is 4 * 16 +
  // 15 = 79, and row 15, column 0 is 240.
  const std::vector<Choice> cases = {
      {"a click on grid row 4, column 15", 3, 6,
       [](host::HeadlessHost& h) { h.Click(CellRow(4), CellCol(15) + 2); }, 28, 79},
      {"a click on the blank in front of code 0", 2, 2,
       [](host::HeadlessHost& h) { h.Click(CellRow(0), CellCol(0)); }, 17, 0},
      {"Shift+Tab typed with the pointer on a cell", 6, 7,
       [](host::HeadlessHost& h) { h.MoveTo(CellRow(15), CellCol(0) + 3).Key(kShiftTab); }, 50,
       240},
      {"a typed code", 1, 4, [](host::HeadlessHost& h) { h.Key(kEnter).Type("200").Key(kEnter); },
       12, 200},
      {"a typed code with leading zeros, ended with Down", 5, 3,
       [](host::HeadlessHost& h) { h.Key(kEnter).Type("017").Key(kDown); }, 39, 17},
      {"255 typed", 4, 5, [](host::HeadlessHost& h) { h.Key(kEnter).Type("255").Key(kEnter); }, 34,
       255},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run([&c](host::HeadlessHost& h) {
      h.Type(std::string{LevelKey(c.levelItem), ElementKey(c.element)});
      c.choose(h);
    });
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(c.position, c.value));
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "the chart is closed, the element menu back";
    EXPECT_EQ(S.CurrentElement, c.element);
  }
}

TEST(ColourChart, NothingIsWrittenWithoutACodeOfAnAttribute) {
  // 256 is the first number past the one-byte codes. The pointer cases each stand just one cell
  // outside the grid: kChartRow + 1 is the blank row above it, kChartCol + 1 the blank column to
  // its left, and CellRow(16) the blank row below.
  const std::vector<std::pair<const char*, Input>> cases = {
      {"ESC", [](host::HeadlessHost& h) { h.Key(kEsc); }},
      {"the close mark", [](host::HeadlessHost& h) { h.Click(kChartRow, kChartCol); }},
      {"the right button", [](host::HeadlessHost& h) { h.RightClick(CellRow(3), CellCol(3)); }},
      {"256 typed", [](host::HeadlessHost& h) { h.Key(kEnter).Type("256").Key(kEnter); }},
      {"a blank entry", [](host::HeadlessHost& h) { h.Key(kEnter).Key(kEnter); }},
      {"the entry box left with ESC, nothing typed before",
       [](host::HeadlessHost& h) { h.Key(kEnter).Type("12").Key(kEsc); }},
      {"Shift+Tab with the pointer above the grid",
       [](host::HeadlessHost& h) { h.MoveTo(kChartRow + 1, CellCol(3)).Key(kShiftTab); }},
      {"Shift+Tab with the pointer left of the grid",
       [](host::HeadlessHost& h) { h.MoveTo(CellRow(0), kChartCol + 1).Key(kShiftTab); }},
      {"Shift+Tab with the pointer below the grid",
       [](host::HeadlessHost& h) { h.MoveTo(CellRow(16), CellCol(0)).Key(kShiftTab); }},
  };
  for (const auto& [what, input] : cases) {
    SCOPED_TRACE(what);
    // input is a structured binding, which C++17 does not let a lambda capture by its plain name;
    // the initialiser makes a reference to it.
    EditorRun run([&input = input](host::HeadlessHost& h) {
      OpenChart(h);
      input(h);
    });
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "the chart is closed, the element menu back";
  }
}

TEST(ColourChart, OtherKeysAndClicksBesideTheGridLeaveItWaiting) {
  EditorRun run([](host::HeadlessHost& h) {
    OpenChart(h);
    // CellCol(15) + 4 is the extra fifth cell of the last column: it is drawn in the code's
    // colour, but a click on it chooses nothing. The other click falls on the blank row below the
    // grid.
    h.Type("x").Key(kLeft).Click(CellRow(2), CellCol(15) + 4).Click(kChartRow + 18, CellCol(2));
  });
  ASSERT_TRUE(run.waiting());
  EXPECT_EQ(zeb::Ui.WindowDepth, 3);
  EXPECT_EQ(run.pc().Text(kChartRow, kChartCol + 21, 5), "BITTE");
  EXPECT_EQ(run.beeps(), 0) << "the chart takes every key";
  EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
}

// The entry box keeps the code typed last for the run: it shows it again, and ESC in it
// stores it again.
TEST(ColourChart, TheCodeTypedLastComesBackInTheEntryBox) {
  // The first line stores 7 at position 17 (level item 2, element 2). The second opens the box for
  // the next element, position 18, and stops there without typing a code.
  const Input typeSevenThenOpenTheBoxAgain = [](host::HeadlessHost& h) {
    h.Type("1f").Key(kEnter).Type("7").Key(kEnter);  // level 1, window colour
    h.Type("z").Key(kEnter);                         // level 1, extra colour
  };
  {
    EditorRun run(typeSevenThenOpenTheBoxAgain);
    ASSERT_TRUE(run.waiting());
    host::HeadlessPc& pc = run.pc();
    // At screen row 22, 19 columns right of the chart's left edge, 3 x 5, style 4.
    EXPECT_EQ(pc.Char(22, kChartCol + 19), 0xD5);
    EXPECT_EQ(pc.Char(24, kChartCol + 23), 0xBE);
    EXPECT_EQ(pc.Attr(22, kChartCol + 19), 0x1F);
    EXPECT_EQ(pc.Text(23, kChartCol + 20, 3), "7  ");
    EXPECT_EQ(pc.Attr(23, kChartCol + 20), 0x1B);
    // The box is still open, so only the first element has been written.
    EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(17, 7));
  }
  EditorRun run([&typeSevenThenOpenTheBoxAgain](host::HeadlessHost& h) {
    typeSevenThenOpenTheBoxAgain(h);
    h.Key(kEsc);
  });
  ASSERT_TRUE(run.waiting());
  std::string expected = DefaultWith(17, 7);
  // DefaultWith counts positions from 1 but the string's index from 0, so index 17 is position 18,
  // the byte after the one already set to 7.
  expected[17] = 7;
  EXPECT_EQ(zeb::Ui.WorkingBlock, expected);
}

}  // namespace
