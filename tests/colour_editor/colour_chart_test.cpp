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
using pc::keys::kCtrlY;
using pc::keys::kDown;
using pc::keys::kEnd;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kHome;
using pc::keys::kLeft;
using pc::keys::kPgDn;
using pc::keys::kPgUp;
using pc::keys::kRight;
using pc::keys::kShiftTab;
using pc::keys::kUp;
using pc::keys::Typed;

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
    const int bottom = kChartRow + 19, right = kChartCol + 68;

    EXPECT_EQ(pc.Char(kChartRow, kChartCol), 10) << "close mark";
    for (const auto& [row, col] : {std::pair{kChartRow, right},
                                   {bottom, kChartCol},
                                   {bottom, right},
                                   {kChartRow + 5, kChartCol},
                                   {kChartRow + 5, right}}) {
      EXPECT_EQ(pc.Char(row, col), 0xDB) << row << "," << col;
      EXPECT_EQ(pc.Attr(row, col), mono ? 0x70 : 15) << row << "," << col;
    }
    const std::string title =
        std::string(20, ' ') + "BITTE EINEN FARBCODE W\x8e" + "HLEN" + std::string(20, ' ');
    EXPECT_EQ(pc.Text(kChartRow, kChartCol + 1, 67), title);
    EXPECT_EQ(pc.Text(kChartRow + 1, kChartCol + 1, 67), std::string(67, ' '));
    EXPECT_EQ(pc.Text(kChartRow + 18, kChartCol + 1, 67), std::string(67, ' '));
    for (int col = kChartCol + 1; col < right; ++col) {
      EXPECT_EQ(pc.Attr(kChartRow, col), mono ? 0x70 : 242) << col;
      EXPECT_EQ(pc.Attr(kChartRow + 1, col), mono ? 0x70 : 15) << col;
    }

    // The code in force is marked: "[" on its cell's leading blank and "]" on the blank after
    // its digits, both in the chart's white on black.
    const int marked = ByteAt(28);
    for (int code = 0; code <= 255; ++code) {
      const int r = code / 16, k = code % 16;
      const int width = k == 15 ? 5 : 4;
      std::string cell = " " + Digits(code) + " ";
      std::vector<int> attrs(5, mono ? 0x70 : code);
      if (code == marked) cell[0] = '[', attrs[0] = mono ? 0x70 : 15;
      if (code == marked + 1 && k != 0) cell[0] = ']', attrs[0] = mono ? 0x70 : 15;
      if (code == marked && k == 15) cell[4] = ']', attrs[4] = mono ? 0x70 : 15;
      EXPECT_EQ(pc.Text(CellRow(r), CellCol(k), width), cell.substr(0, width)) << code;
      for (int i = 0; i < width; ++i) {
        EXPECT_EQ(pc.Attr(CellRow(r), CellCol(k) + i), attrs[static_cast<std::size_t>(i)])
            << code << "+" << i;
      }
    }

    if (mono) continue;  // the key line's monochrome colours are the menus'
    const std::string keyLine = " RETURN = EINGABE" + std::string(36, ' ') + "ESC = ABBRUCH ";
    EXPECT_EQ(pc.Text(bottom, kChartCol + 1, 67), keyLine);
    for (int i = 1; i <= 67; ++i) {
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
  const std::vector<std::pair<const char*, Input>> cases = {
      {"ESC", [](host::HeadlessHost& h) { h.Key(kEsc); }},
      {"the close mark", [](host::HeadlessHost& h) { h.Click(kChartRow, kChartCol); }},
      {"the right button", [](host::HeadlessHost& h) { h.RightClick(CellRow(3), CellCol(3)); }},
      {"256 typed", [](host::HeadlessHost& h) { h.Key(kEnter).Type("256").Key(kEnter); }},
      {"a blank entry", [](host::HeadlessHost& h) { h.Key(kEnter).Key(kCtrlY).Key(kEnter); }},
      {"Shift+Tab with the pointer above the grid",
       [](host::HeadlessHost& h) { h.MoveTo(kChartRow + 1, CellCol(3)).Key(kShiftTab); }},
      {"Shift+Tab with the pointer left of the grid",
       [](host::HeadlessHost& h) { h.MoveTo(CellRow(0), kChartCol + 1).Key(kShiftTab); }},
      {"Shift+Tab with the pointer below the grid",
       [](host::HeadlessHost& h) { h.MoveTo(CellRow(16), CellCol(0)).Key(kShiftTab); }},
  };
  for (const auto& [what, input] : cases) {
    SCOPED_TRACE(what);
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

// Code 79 put into the second menu level's bar colour with a click, and the chart opened
// again for it: grid row 4, column 15.
void OpenChartOn79(host::HeadlessHost& h) {
  OpenChart(h);
  h.Click(CellRow(4), CellCol(15) + 2).Key(kEnter);
}

// The mark stands on the code in force when the chart opens and follows the keys; the cell it
// leaves shows as before, and Enter proposes the marked code in the entry box.
TEST(ColourChart, TheMarkShowsTheCodeInForceAndFollowsTheKeys) {
  const auto expectMark = [](host::HeadlessPc& pc, int r, int k, int code) {
    EXPECT_EQ(pc.Text(CellRow(r), CellCol(k), 5), "[" + Digits(code) + "]");
    EXPECT_EQ(pc.Attr(CellRow(r), CellCol(k)), 15);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(pc.Attr(CellRow(r), CellCol(k) + i), code);
    EXPECT_EQ(pc.Attr(CellRow(r), CellCol(k) + 4), 15);
  };
  {
    EditorRun run(OpenChartOn79);
    ASSERT_TRUE(run.waiting());
    expectMark(run.pc(), 4, 15, 79);
  }
  EditorRun run([](host::HeadlessHost& h) {
    OpenChartOn79(h);
    h.Key(kLeft).Key(kEnter);
  });
  ASSERT_TRUE(run.waiting());
  host::HeadlessPc& pc = run.pc();
  expectMark(pc, 4, 14, 78);
  EXPECT_EQ(pc.Text(CellRow(4), CellCol(15) + 1, 4), "079 ");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pc.Attr(CellRow(4), CellCol(15) + i), 79) << i;
  // The entry box at screen row 22, 19 columns right of the chart's left edge.
  EXPECT_EQ(pc.Char(22, kChartCol + 19), 0xD5);
  EXPECT_EQ(pc.Text(23, kChartCol + 20, 3), "78 ");
  EXPECT_EQ(pc.Attr(23, kChartCol + 20), 0x1B);
}

TEST(ColourChart, TheKeysMoveTheMarkAndEnterTakesTheMarkedCode) {
  struct Case {
    const char* what;
    std::vector<pc::Key> keys;
    int code;
  };
  // Each ends with Enter, which opens the entry box on the marked code, and the key that ends
  // the box.
  const Case cases[] = {
      {"Enter twice", {kEnter, kEnter}, 79},
      {"Left", {kLeft, kEnter, kEnter}, 78},
      {"Right at the row's end", {kRight, kEnter, kEnter}, 79},
      {"Up", {kUp, kEnter, kEnter}, 63},
      {"Down", {kDown, kEnter, kEnter}, 95},
      {"Home", {kHome, kEnter, kEnter}, 64},
      {"Home, End", {kHome, kEnd, kEnter, kEnter}, 79},
      {"PgUp", {kPgUp, kEnter, kEnter}, 15},
      {"PgDn", {kPgDn, kEnter, kEnter}, 255},
      {"up and left past the edges", {kPgUp, kUp, kHome, kLeft, kEnter, kEnter}, 0},
      {"down and right past the edges", {kPgDn, kDown, kEnd, kRight, kEnter, kEnter}, 255},
      {"a code typed over the proposal", {kLeft, kEnter, Typed('1'), Typed('2'), kEnter}, 12},
      {"the proposal kept by ESC in the entry box", {kLeft, kEnter, kEsc}, 78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run([&c](host::HeadlessHost& h) {
      OpenChartOn79(h);
      for (const pc::Key key : c.keys) h.Key(key);
    });
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(28, c.code));
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "the chart is closed, the element menu back";
  }
  // A click takes its cell at once, wherever the mark is.
  EditorRun run([](host::HeadlessHost& h) {
    OpenChartOn79(h);
    h.Key(kHome).Click(CellRow(0), CellCol(3) + 1);
  });
  ASSERT_TRUE(run.waiting());
  EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(28, 3));
  EXPECT_EQ(zeb::Ui.WindowDepth, 2);
}

}  // namespace
