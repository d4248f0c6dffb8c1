// Two partial looks applied at the same moment to one program: each keeps its fields, whether
// the program is written in place or, running, gets a patched copy in its place.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/block/running_copy.h"
#include "tests/e2e/tmux_session.h"
#include "tests/reliability/program_runs.h"

namespace {

namespace fs = std::filesystem;
using reliability::ConfiguredBlock;

// Level 1's text colour and level 2's bar colour: one look sets each.
constexpr std::size_t kTextOfLevel1 = 19 - 1;
constexpr std::size_t kBarOfLevel2 = 28 - 1;

// Applies both looks to every target at once, pair beside pair; the targets whose block
// lost one of the two.
int LostUpdates(const fs::path& dir, const std::vector<fs::path>& targets) {
  std::vector<pid_t> runs;
  for (const fs::path& target : targets) {
    runs.push_back(reliability::Start({"--apply", (dir / "text.look").string(), target.string()}));
    runs.push_back(reliability::Start({"--apply", (dir / "bar.look").string(), target.string()}));
  }
  for (const pid_t pid : runs) EXPECT_EQ(reliability::Finish(pid), 0);
  int lost = 0;
  for (const fs::path& target : targets) {
    const std::string block = e2e::BlockOf(e2e::ReadFile(target));
    std::string expected = ConfiguredBlock();
    expected[kTextOfLevel1] = '\x5E';
    expected[kBarOfLevel2] = '\x4D';
    lost += block == expected ? 0 : 1;
  }
  return lost;
}

TEST(ConcurrentLooks, TwoPartialLooksAtOnceEachKeepTheirFields) {
  const fs::path dir = e2e::FreshDir("concurrent");
  std::ofstream(dir / "text.look") << "[Ebene 1]\nTextfarbe = 0x5E\n";
  std::ofstream(dir / "bar.look") << "[Ebene 2]\nBalkenfarbe = 0x4D\n";
  constexpr int kPairs = 100;
  constexpr int kAtOnce = 10;
  int lost = 0;
  for (int first = 0; first < kPairs; first += kAtOnce) {
    std::vector<fs::path> targets;
    for (int i = first; i < first + kAtOnce; ++i) {
      targets.push_back(dir / ("T" + std::to_string(i) + ".EXE"));
      std::ofstream(targets.back(), std::ios::binary)
          << reliability::ProgramWith(ConfiguredBlock());
    }
    lost += LostUpdates(dir, targets);
  }
  EXPECT_EQ(lost, 0) << "of " << kPairs << " pairs";

  // Running programs: the first look's copy takes the place of the file the second one
  // waits for, and the second one's change is made to that copy.
  std::vector<std::unique_ptr<RunningCopy>> running;
  std::vector<fs::path> targets;
  for (int i = 0; i < kAtOnce; ++i) {
    targets.push_back(dir / ("R" + std::to_string(i) + ".EXE"));
    running.push_back(std::make_unique<RunningCopy>(targets.back(), 0755, ConfiguredBlock()));
    ASSERT_TRUE(running.back()->Busy());
  }
  EXPECT_EQ(LostUpdates(dir, targets), 0) << "of " << kAtOnce << " running pairs";
  running.clear();
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".kal-"), std::string::npos)
        << entry.path() << " left beside the targets";
  }
  fs::remove_all(dir);
}

}  // namespace
