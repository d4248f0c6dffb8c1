// Ten thousand random bytes, made into keys by the terminal's own input decoder, given to the
// whole program on the emulated PC, where a refused key's beep costs no time. It survives
// them, finds its way back to the bar, and then answers known keys with the known screen.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/host/terminal/internal/input_decoder.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using reliability::ProbeHost;
using reliability::ProbeRun;

// Neither Alt+X, Ctrl+Break nor the quit item may end the program while the keys come in.
const std::string kSwitches = "/X /B /F";
constexpr int kRows = 25;

std::string ScreenText() {
  std::string text;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 80; ++c) text += static_cast<char>(pc::M().video.At(r, c).ch);
  }
  return text;
}

std::vector<pc::Cell> Screen() {
  std::vector<pc::Cell> cells;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 80; ++c) cells.push_back(pc::M().video.At(r, c));
  }
  return cells;
}

// The delivered colours again (MENÜFARBEN, its last entry), then the information box.
void KnownKeys(ProbeHost& h) {
  h.Type("mv").Key(pc::keys::kEsc).Type("pi");
}

// From wherever the keys left the program back to the bar: ESC leaves most windows, a
// question wants its N and a shadow value menu (which cannot be left with ESC) a choice.
void BackToTheBar(ProbeHost& h, int tries, const std::function<void()>& then) {
  h.Then([&h, tries, then] {
    if (zeb::Ui.WindowDepth == 0 || tries == 0) {
      then();
      return;
    }
    const std::string text = ScreenText();
    if (text.find("[JA]") != std::string::npos && text.find("[NEIN]") != std::string::npos) {
      h.Type("n");
    } else if (zeb::Ui.EscapeKey.empty()) {
      h.Key(pc::keys::kEnter);
    } else {
      h.Key(pc::keys::kEsc);
    }
    BackToTheBar(h, tries - 1, then);
  });
}

class RandomKeys : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomKeys, TenThousandRandomBytesLeaveItAnswering) {
  std::vector<pc::Cell> expected;
  {
    ProbeRun clean(true);
    KnownKeys(clean.host());
    clean.host().Then([&expected] { expected = Screen(); });
    ASSERT_FALSE(clean.Start(kSwitches));
  }

  std::mt19937 rng(GetParam());
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>(rng() & 0xFF);
  host::term::InputDecoder decoder;
  std::vector<host::InputEvent> events;
  for (std::size_t at = 0; at < bytes.size(); at += 250) {
    decoder.Feed(std::string_view(bytes).substr(at, 250), events);
  }
  decoder.Flush(events);

  ProbeRun run(true);
  auto& h = run.host();
  int keys = 0;
  for (const host::InputEvent& event : events) {
    if (event.kind != host::InputEvent::Kind::Key) continue;
    h.Key(event.key);
    ++keys;
  }
  ASSERT_GT(keys, 1000);
  h.Key(pc::keys::kEsc).Key(pc::keys::kEsc);
  bool back = false;
  std::vector<pc::Cell> shown;
  BackToTheBar(h, 50, [&h, &back, &shown] {
    back = zeb::Ui.WindowDepth == 0;
    KnownKeys(h);
    h.Then([&shown] { shown = Screen(); });
  });
  EXPECT_FALSE(run.Start(kSwitches)) << "the program ended";
  EXPECT_TRUE(back) << "never back at the bar";
  EXPECT_TRUE(shown == expected) << "the information box does not look as after a clean start";
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomKeys, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
