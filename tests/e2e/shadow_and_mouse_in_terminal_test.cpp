// The built program in a real terminal (tmux) against the headless PC: the shadow menu, and
// clicks where the PC's pointer cannot be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/keys.h"
#include "tests/e2e/tmux_session.h"

namespace {

using e2e::Expected;
using e2e::NotFirstStart;
using e2e::ShowsAsOnThePc;
using e2e::Step;
using e2e::TmuxRun;

using e2e::Typed;

TEST(ShadowInTerminal, APositionChosenShowsOnTheMenuOpenedNext) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", NotFirstStart);
  const std::vector<Expected> shown = ShowsAsOnThePc(run, {Typed('s'), Typed('p'), Typed('0')});
  EXPECT_FALSE(shown.back().ended);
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
