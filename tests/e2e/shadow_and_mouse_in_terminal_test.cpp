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
using e2e::TmuxRun;
using Script = std::function<void(host::HeadlessHost&)>;

#define SKIP_WITHOUT_TMUX()                                  \
  do {                                                       \
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing"; \
  } while (false)

// The data file no longer marks a first start, so the program starts at the bar.
void NotFirstStart(const std::filesystem::path& dir) {
  std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");
  zeb[0] = 0;
  std::ofstream(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::trunc) << zeb;
}

struct Step {
  std::string what;
  std::function<void(const TmuxRun&)> send;
  Script script;
};

// Starts the program and sends the steps one by one; after each, the terminal must show what
// the headless PC shows after the same input. What the headless PC showed: at the start, then
// after each step.
std::vector<Expected> ShowsAsOnThePc(TmuxRun& run, const std::vector<Step>& steps) {
  std::vector<Script> done;
  const auto upTo = [&done](host::HeadlessHost& h) {
    for (const Script& s : done) s(h);
  };
  std::vector<Expected> shown = {e2e::Headless(run.dir(), "", upTo, 25)};
  run.Go();
  EXPECT_EQ(run.WaitForScreen(shown.back().frame), "") << shown.back().dump << run.Text();
  for (const Step& step : steps) {
    done.push_back(step.script);
    shown.push_back(e2e::Headless(run.dir(), "", upTo, 25));
    step.send(run);
    EXPECT_EQ(run.WaitForScreen(shown.back().frame), "") << "after " << step.what << "\n"
                                                         << shown.back().dump << run.Text();
  }
  return shown;
}

Step Typed(char c) {
  return Step{std::string(1, c), [c](const TmuxRun& r) { r.Keys(std::string(1, c)); },
              [c](host::HeadlessHost& h) { h.Key(pc::keys::Typed(c)); }};
}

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
