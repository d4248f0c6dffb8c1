// The program in a real terminal (tmux) under input no person would give it: ten thousand
// random bytes, and a thousand resizes from 1 x 1 to 300 x 100. Afterwards it still answers
// and draws its screen as the headless PC does.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::Headless;
using e2e::TmuxRun;

// Neither Alt+X, Ctrl+C nor the quit item may end the program while the bytes come in.
const std::string kSwitches = "/X /B /F";

std::string Text(const host::term::Frame& frame) {
  std::string out;
  for (int r = 0; r < frame.rows; ++r) {
    for (int c = 0; c < 80; ++c) out += host::GlyphUtf8(frame.at(r, c).ch);
    out += '\n';
  }
  return out;
}

std::string Text(const vt::Model& screen, int rows) {
  std::string out;
  for (int r = 0; r < rows; ++r) out += screen.RowText(r) + '\n';
  return out;
}

bool Shows(const std::string& text, const char* what) {
  return text.find(what) != std::string::npos;
}

// The screen once two captures in a row agree: only a screen that has settled tells where
// the program is.
std::string SettledText(const TmuxRun& run) {
  std::string last = Text(run.Screen(), 25);
  run.WaitUntil(
      [&] {
        const std::string now = Text(run.Screen(), 25);
        const bool same = now == last;
        last = now;
        return same ? "" : "changing";
      },
      5);
  return last;
}

// Brings the program back to its bar from wherever the input left it: ESC leaves most
// windows, a question wants its N and a shadow value menu a choice. Empty once there.
std::string BackToTheBar(const TmuxRun& run, const std::string& bar, double seconds) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (std::chrono::steady_clock::now() < until) {
    const std::string text = SettledText(run);
    if (text == bar) return "";
    if (Shows(text, "[JA]") && Shows(text, "[NEIN]")) {
      run.Keys("n");
    } else if (Shows(text, "kein Schatten") || Shows(text, "1 Spalte") ||
               Shows(text, "Hellgrau auf Schwarz")) {
      run.Keys("Enter");
    } else {
      run.Keys("Escape");
    }
    // The key's answer shows; a key that a full keyboard buffer dropped changes nothing, and
    // the next round gives one again.
    run.WaitUntil([&] { return Text(run.Screen(), 25) != text ? "" : "unchanged"; }, 1);
  }
  return "not back at the bar:\n" + run.Text();
}

// The delivered colours again (MENÜFARBEN, its last entry), then the information box
// (PRODUKTINFO, INFORMATION): exactly what the headless PC shows after the same keys.
void ExpectAnswering(TmuxRun& run, const Expected& start) {
  const auto resetKeys = [](host::HeadlessHost& h) { h.Type("mv").Key(pc::keys::kEsc); };
  const Expected bar = Headless(run.dir(), kSwitches, resetKeys, 25);
  const Expected box = Headless(
      run.dir(), kSwitches,
      [&resetKeys](host::HeadlessHost& h) {
        resetKeys(h);
        h.Type("pi");
      },
      25);
  // A key typed while the program still beeps at refused ones is dropped, as a full keyboard
  // buffer drops it: the reset is tried until it takes.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string reset = "not tried";
  while (!reset.empty() && std::chrono::steady_clock::now() < until) {
    ASSERT_EQ(BackToTheBar(run, Text(start.frame), 30), "");
    run.Keys("m v");
    run.Keys("Escape");
    // Waited for, also because a letter right behind the ESC would make Alt+letter of the two.
    reset = run.WaitUntil([&] { return e2e::Difference(run.Screen(), bar.frame); }, 3);
  }
  ASSERT_EQ(reset, "") << bar.dump << run.Text();
  run.Keys("p i");
  EXPECT_EQ(run.WaitForScreen(box.frame), "") << box.dump << run.Text();
  EXPECT_FALSE(run.Finished());
}

// The bytes come in bursts as fast as the terminal takes them; whatever keys, mouse reports,
// pastes and broken sequences they make, the program ends up answering.
TEST(TerminalAbuse, TenThousandRandomBytesLeaveItAnswering) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, kSwitches, e2e::NotFirstStart);
  const Expected start = Headless(
      run.dir(), kSwitches, [](host::HeadlessHost&) {}, 25);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  std::mt19937 rng(1);
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>(rng() & 0xFF);
  for (std::size_t at = 0; at < bytes.size(); at += 250) run.Bytes(bytes.substr(at, 250));
  run.Keys("Escape");
  run.Keys("Escape");
  ExpectAnswering(run, start);
}

// Resizes in bursts, as a window being dragged gives them, at the bar and in the reader.
TEST(TerminalAbuse, AThousandResizesLeaveItDrawingAt80x25) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, kSwitches, e2e::NotFirstStart);
  const Expected start = Headless(
      run.dir(), kSwitches, [](host::HeadlessHost&) {}, 25);
  const Expected reader = Headless(
      run.dir(), kSwitches, [](host::HeadlessHost& h) { h.Key(pc::keys::F(1)); }, 25);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  std::mt19937 rng(2);
  const auto burst = [&run, &rng](int count) {
    std::string commands;
    for (int i = 0; i < count; ++i) {
      if (i > 0) commands += " \\; ";
      commands += "resize-window -t kal -x " + std::to_string(1 + rng() % 300) + " -y " +
                  std::to_string(1 + rng() % 100);
    }
    // One tmux command a burst: the time it takes to run is the pause between the bursts of
    // a drag.
    run.Tmux(commands);
  };
  // The extremes first, then sizes at random.
  run.Tmux("resize-window -t kal -x 1 -y 1 \\; resize-window -t kal -x 300 -y 100");
  for (int i = 0; i < 100; ++i) burst(5);
  run.Resize(25, 80);
  ASSERT_EQ(run.WaitForScreen(start.frame), "") << "at the bar\n" << run.Text();
  run.Keys("F1");
  ASSERT_EQ(run.WaitForScreen(reader.frame), "") << reader.dump << run.Text();
  for (int i = 0; i < 100; ++i) burst(5);
  run.Resize(25, 80);
  EXPECT_EQ(run.WaitForScreen(reader.frame), "") << "in the reader\n" << run.Text();
  run.Keys("Escape");
  run.Keys("Escape");
  ExpectAnswering(run, start);
}

}  // namespace
