// Saves into a thousand generated programs, one after another in one run, as a user saves:
// each file holds its block (or none) somewhere else, and after the save exactly the block's
// bytes of the first occurrence have changed, no byte beside them, in no other file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::kEnter;
using pc::keys::kEsc;
using reliability::ProbeRun;
using reliability::ReadBytes;
using reliability::WriteBytes;

const std::string kMarker = std::string("KALI") + "DORO";
constexpr std::size_t kBlock = 53;

struct Target {
  std::string name;
  std::string before;
  std::string after;  // what the save should leave
  bool found;         // a block the search finds: no message
};

class Maker {
 public:
  explicit Maker(unsigned seed) : rng_(seed) {}

  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::string Bytes(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(Number(0, 255));
    return out;
  }
  // Any bytes, but laid out as a program's block is: frame styles 0 to 9, a shadow position
  // 0 to 4.
  std::string OldBlock() {
    std::string block = kMarker + Bytes(45);
    for (std::size_t level = 0; level < 6; ++level) {
      block[8 + 7 * level] = static_cast<char>(Number(0, 9));
    }
    block[50] = static_cast<char>(Number(0, 4));
    return block;
  }

  // Kinds in turn: anywhere, across a 60-byte step of the search, ending the file, cut short
  // by the end of the file, twice, at offset 0 (which counts as none), a marker cut off by
  // the end of the file, and a file too short for any marker. Each but the one with a block
  // at 0 begins as an executable does.
  std::string File(int kind) {
    std::string file = Contents(kind);
    if (kind != 5 && file.size() >= 2) file.replace(0, 2, "MZ");
    return file;
  }

 private:
  std::string Contents(int kind) {
    switch (kind) {
      case 0: {
        std::string file = Bytes(Number(54, 3000));
        const int at = Number(2, static_cast<int>(file.size() - kBlock));
        return file.replace(static_cast<std::size_t>(at), kBlock, OldBlock());
      }
      case 1: {
        // The marker starts 8 bytes before to 8 bytes after a multiple of 60.
        const int at = 60 * Number(1, 30) + Number(-8, 8);
        return Bytes(at) + OldBlock() + Bytes(Number(0, 200));
      }
      case 2:
        return Bytes(Number(2, 500)) + OldBlock();
      case 3:
        return Bytes(Number(2, 500)) +
               OldBlock().substr(0, static_cast<std::size_t>(Number(8, 52)));
      case 4: {
        const std::string first = OldBlock();
        return Bytes(Number(2, 300)) + first + Bytes(Number(0, 300)) + OldBlock() + Bytes(20);
      }
      case 5:
        return OldBlock() + Bytes(Number(0, 300)) + OldBlock();
      case 6:
        return Bytes(Number(0, 500)) + kMarker.substr(0, static_cast<std::size_t>(Number(1, 7)));
      default:
        return Bytes(Number(0, 7));
    }
  }

  std::mt19937 rng_;
};

class SaveOffsets : public ::testing::TestWithParam<unsigned> {};

TEST_P(SaveOffsets, ChangeExactlyTheFirstBlocksBytes) {
  constexpr int kFiles = 250;
  ProbeRun run;
  Maker maker(GetParam());
  // The block that goes into the targets, loaded first: every byte told apart.
  const std::string saved = maker.OldBlock();
  WriteBytes(run.dir() / "K.EXE", "MZ" + std::string(100, '\x90') + saved);

  std::vector<Target> targets;
  for (int i = 0; i < kFiles; ++i) {
    Target t{"T" + std::to_string(i), maker.File(i % 8), "", false};
    const std::size_t at = t.before.find(kMarker);
    t.found = at != std::string::npos && at > 0;
    t.after = t.before;
    if (t.found) t.after.replace(at, std::min(kBlock, t.after.size() - at), saved);
    WriteBytes(run.dir() / (t.name + ".EXE"), t.before);
    targets.push_back(t);
  }

  auto& h = run.host();
  h.Type("il").Type("K").Key(kEnter);
  for (const Target& t : targets) {
    // The target menu comes back after each command; a file without a block is reported.
    h.Type("s").Type(t.name).Key(kEnter);
    if (!t.found) h.Key(kEsc);
  }
  h.Then([] { EXPECT_EQ(zeb::Ui.WindowDepth, 1) << "the target menu, at the end"; });
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(zeb::Ui.WorkingBlock, saved);

  int wrong = 0;
  for (const Target& t : targets) {
    const std::string now = ReadBytes(run.dir() / (t.name + ".EXE"));
    if (now == t.after) continue;
    if (++wrong > 10) continue;
    std::size_t first = 0;
    while (first < std::min(now.size(), t.after.size()) && now[first] == t.after[first]) ++first;
    ADD_FAILURE() << t.name << " (" << t.before.size() << " bytes, marker at "
                  << static_cast<long long>(t.before.find(kMarker)) << "): " << now.size()
                  << " bytes, the first wrong at " << first;
  }
  EXPECT_EQ(wrong, 0);
  // Nothing was written anywhere else.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : reliability::fs::directory_iterator(run.dir())) {
    ++entries;
  }
  EXPECT_EQ(entries, kFiles + 2) << "the targets, K.EXE and the data file";
}

INSTANTIATE_TEST_SUITE_P(Seed, SaveOffsets, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
