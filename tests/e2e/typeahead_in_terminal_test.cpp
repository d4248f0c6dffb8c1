// Keys typed or pasted faster than the program takes them, and a paste that never ends, in a
// real terminal (tmux): the program's own end keys must still act at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/tmux_session.h"
#include "zebmenu/host/headless/headless_host.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::Headless;
using e2e::TmuxRun;

const e2e::Script kNoInput = [](host::HeadlessHost&) {};
// Refused at the bar, each with its beep.
const std::string kHundredKeys(100, 'x');

// Starts the program and waits for its start screen (the bar, not the first start's manual).
void Start(TmuxRun& run) {
  const Expected start = Headless(run.dir(), "", kNoInput, 25);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "") << start.dump << run.Text();
}

// How often the program has rung the terminal's bell, as it does for every key it refuses;
// what it writes is kept by the pipe-pane that PipeOutput sets up.
void PipeOutput(const TmuxRun& run) {
  run.Tmux("pipe-pane -t kal -o " + e2e::Quote("cat >> " + (run.dir() / "raw.out").string()));
}
long Bells(const TmuxRun& run) {
  return std::ranges::count(e2e::ReadFile(run.dir() / "raw.out"), '\a');
}

// Sends the key that should end the program; it must have ended within seconds.
void EndsWithin(const TmuxRun& run, const std::string& key, double seconds, const char* what) {
  run.Keys(key);
  EXPECT_EQ(run.WaitUntil([&] { return run.Finished() ? "" : "still running"; }, seconds), "")
      << what << "\n"
      << run.Text();
  EXPECT_NE(run.Text().find("EXIT=0"), std::string::npos) << what << "\n" << run.Text();
}

TEST(TypeAheadInTerminal, AHundredRefusedKeysDelayTheEndKeysByNoMoreThanABufferful) {
  SKIP_WITHOUT_TMUX();
  struct Way {
    const char* what;
    std::function<void(const TmuxRun&)> send;
    const char* endKey;
    double seconds;
  };
  // Every one of the keys would beep for 0.44 s, 44 s in all. Ctrl+C empties the buffer and
  // ends at the next key read, within the beep under way; Alt+X waits for the keys the BIOS
  // buffer held, sixteen beeps at most.
  const Way ways[] = {
      {"pasted, then Ctrl+C",
       [](const TmuxRun& r) {
         r.Tmux("set-buffer -b kal " + e2e::Quote(kHundredKeys));
         r.Tmux("paste-buffer -p -b kal -t kal");
       },
       "C-c", 3},
      {"typed, then Alt+X", [](const TmuxRun& r) { r.Keys("-l " + kHundredKeys); }, "M-x", 10},
  };
  for (const Way& way : ways) {
    TmuxRun run(25, 80, "", e2e::NotFirstStart);
    PipeOutput(run);
    Start(run);
    ASSERT_EQ(Bells(run), 0) << way.what;
    way.send(run);
    // The end key comes once the beeps have begun: at the second, every key sent has come in
    // and the first has dropped those the BIOS buffer had no room for.
    ASSERT_EQ(run.WaitUntil([&] { return Bells(run) >= 2 ? "" : "fewer than two beeps"; }, 5), "")
        << way.what;
    EndsWithin(run, way.endKey, way.seconds, way.what);
  }
}

TEST(TypeAheadInTerminal, APasteWhoseEndNeverComesLetsAltXThroughAfterAPause) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", e2e::NotFirstStart);
  Start(run);
  run.Bytes("\x1b[200~");
  // Alt+X, again after every pause longer than a paste may rest, until the program ends: one
  // that arrived with the paste's start is pasted text (an x, refused with a beep), the next is
  // Alt+X. A program that held the paste open for good would never end.
  const auto ended = [&] { return run.Finished() ? "" : "still running"; };
  std::string result = "not tried";
  for (int attempt = 0; attempt < 8 && !result.empty(); ++attempt) {
    run.Keys("M-x");
    result = run.WaitUntil(ended, 0.5);
  }
  EXPECT_EQ(result, "") << run.Text();
  EXPECT_NE(run.Text().find("EXIT=0"), std::string::npos) << run.Text();
}

}  // namespace
