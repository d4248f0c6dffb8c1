// The built program in a real terminal (tmux) against the headless PC: the shadow menu, and
// clicks where the PC's pointer cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/terminal/pc_colours.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::NotFirstStart;
using e2e::ShowsAsOnThePc;
using e2e::Step;
using e2e::TmuxRun;

using e2e::Typed;

struct Place {
  int row, col;  // 1-based
};

// The cells of a window's shadow left outside the window, by the numbers: the shadow is the
// window's height by its width less one, moved by one row and by its width plus one column
// (above: row - 1, left: col - width), and the window covers the rest of it.
std::vector<Place> ShadowCells(int row, int col, int height, int width, int position,
                               int shadowWidth) {
  const int top = position <= 2 ? row - 1 : row + 1;
  const int left = position % 2 == 1 ? col - shadowWidth : col + shadowWidth + 1;
  std::vector<Place> cells;
  for (int r = top; r < top + height; ++r) {
    for (int c = left; c < left + width - 1; ++c) {
      const bool inWindow = r >= row && r < row + height && c >= col && c < col + width;
      if (!inWindow) cells.push_back({r, c});
    }
  }
  return cells;
}

// The shadow menu drops from SCHATTEN (columns 22 to 31 of the bar) at row 2, column 23: its
// three entries and its longest text, "Position des Schattens", make it 5 rows by 26 columns.
// The delivered block casts a shadow below right, two columns wide, in dark grey on black
// (0x08). Chosen in the position menu: none (0), then below left (3), each showing on the
// shadow menu as it opens again.
TEST(ShadowInTerminal, APositionChosenShowsOnTheMenuOpenedNext) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", NotFirstStart);
  const std::vector<Expected> shown =
      ShowsAsOnThePc(run, {Typed('s'), Typed('p'), Typed('0'), Typed('p'), Typed('3')});
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_FALSE(shown.back().ended);
  constexpr std::uint8_t kShadow = 0x08;
  const std::vector<Place> belowRight = ShadowCells(2, 23, 5, 26, 4, 2);
  const std::vector<Place> belowLeft = ShadowCells(2, 23, 5, 26, 3, 2);
  const auto attrAt = [&shown](std::size_t step, const Place& p) {
    return shown[step].frame.at(p.row - 1, p.col - 1).attr;
  };
  const auto sameAsAtStart = [&shown](std::size_t step, const Place& p) {
    return shown[step].frame.at(p.row - 1, p.col - 1) == shown[0].frame.at(p.row - 1, p.col - 1);
  };
  for (const Place& p : belowRight) {
    EXPECT_EQ(attrAt(1, p), kShadow) << "delivered shadow at " << p.row << "," << p.col;
    EXPECT_TRUE(sameAsAtStart(3, p)) << "no shadow, yet " << p.row << "," << p.col << " changed";
    const bool alsoBelowLeft = std::ranges::any_of(
        belowLeft, [&p](const Place& q) { return q.row == p.row && q.col == p.col; });
    if (!alsoBelowLeft) {
      EXPECT_TRUE(sameAsAtStart(5, p)) << "below left, yet " << p.row << "," << p.col << " changed";
    }
  }
  const vt::Model screen = run.Screen();
  const pcfacts::Look look = pcfacts::LookOf(kShadow, false, false);
  for (const Place& p : belowLeft) {
    EXPECT_EQ(attrAt(5, p), kShadow) << "shadow below left at " << p.row << "," << p.col;
    const vt::Cell& cell = screen.at(p.row - 1, p.col - 1);
    EXPECT_EQ(cell.fg, look.fg) << "terminal at " << p.row << "," << p.col;
    EXPECT_EQ(cell.bg, look.bg) << "terminal at " << p.row << "," << p.col;
  }
}

// The bar holds the pointer on row 1; below it lie the preview strip and, in column 50, the
// cells under the quit item.
TEST(MouseInTerminal, AClickOnThePreviewStripAtBarLevelDoesNothing) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", NotFirstStart);
  std::vector<Step> steps;
  for (const int col : {20, 50}) {
    steps.push_back(Step{"click at 19," + std::to_string(col),
                         [col](const TmuxRun& r) { r.Click(19, col); },
                         [col](host::HeadlessHost& h) { h.Click(19, col); }});
  }
  const std::vector<Expected> shown = ShowsAsOnThePc(run, steps);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_FALSE(shown[i].ended) << steps[i - 1].what;
    // Only the pointer on row 1 moves.
    for (int row = 1; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) {
        ASSERT_EQ(shown[i].frame.at(row, col), shown[0].frame.at(row, col))
            << steps[i - 1].what << ": row " << row + 1 << " col " << col + 1;
      }
    }
  }
  EXPECT_FALSE(run.Finished());
}

}  // namespace
