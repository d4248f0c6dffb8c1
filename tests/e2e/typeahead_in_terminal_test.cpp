// Keys typed or pasted faster than the program takes them, and a paste that never ends, in a
// real terminal (tmux): the program's own end keys must still act at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/tmux_session.h"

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
    Start(run);
    way.send(run);
    // The end key comes once the beeps have begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EndsWithin(run, way.endKey, way.seconds, way.what);
  }
}

TEST(TypeAheadInTerminal, APasteWhoseEndNeverComesLetsAltXThroughAfterAPause) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", e2e::NotFirstStart);
  Start(run);
  run.Bytes("\x1b[200~");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EndsWithin(run, "M-x", 3, "Alt+X");
}

}  // namespace
