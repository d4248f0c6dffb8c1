// Data files of every length up to 40 bytes of random content, and two of 100 KiB: the program
// starts on whatever it finds, shows its screen, opens what its bar offers, ends with Alt+X,
// and leaves the file as it was or with a sound head in front of the bytes it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::F;
using pc::keys::kAltX;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kRight;
using reliability::ProbeRun;
using reliability::ReadBytes;
using reliability::WriteBytes;

constexpr std::size_t kHead = 12;

// Runs the program on the data file bytes; empty when all went well, else what did not.
std::string RunOn(const std::string& bytes) {
  ProbeRun run;
  WriteBytes(run.dir() / "KALIDORO.ZEB", bytes);
  int rows = 0;
  std::string shown;
  auto& h = run.host();
  h.Then([&rows, &shown] {
    const pc::Video& video = pc::M().video;
    rows = video.rowsShown();
    for (int c = 0; c < 80; ++c) shown += static_cast<char>(video.At(rows - 1, c).ch);
  });
  for (int item = 1; item <= 4; ++item) h.Key(kRight).Key(kEnter).Key(kEsc);
  h.Keys({F(1), kEsc, kEsc, kAltX});
  if (!run.Start()) return "still running after Alt+X";
  if (shown.find("22.12.2026") == std::string::npos) return "no status line: " + shown;

  const std::string after = ReadBytes(run.dir() / "KALIDORO.ZEB");
  if (after == bytes) return "";
  // Written back: six values below 255, each with its separator, and nothing else changed.
  if (after.size() != std::max(bytes.size(), kHead))
    return "length " + std::to_string(after.size());
  for (std::size_t at = 0; at < kHead; ++at) {
    if ((after[at] == '\xff') != (at % 2 == 1)) return "head byte " + std::to_string(at);
  }
  if (static_cast<std::uint8_t>(after[2]) != rows) {
    return "head holds " + std::to_string(static_cast<std::uint8_t>(after[2])) +
           " lines, the screen showed " + std::to_string(rows);
  }
  if (bytes.size() > kHead && after.substr(kHead) != bytes.substr(kHead)) return "texts changed";
  return "";
}

class DataFileLengths : public ::testing::TestWithParam<unsigned> {};

TEST_P(DataFileLengths, StartShowEndAndLeaveASoundHead) {
  std::mt19937 rng(GetParam());
  const auto byte = [&rng] { return static_cast<char>(rng() & 0xFF); };
  for (std::size_t length = 0; length <= 40; ++length) {
    // Any bytes; the same with a head's separators in their places, so that the head is
    // written back; and many separators, so that many short fields follow one another.
    std::string any, headShaped, fields;
    for (std::size_t at = 0; at < length; ++at) {
      any += byte();
      headShaped += at < kHead && at % 2 == 1 ? '\xff' : static_cast<char>(rng() % 255);
      fields += rng() % 2 == 0 ? '\xff' : byte();
    }
    for (const std::string& bytes : {any, headShaped, fields}) {
      std::string hex;
      for (const char c : bytes) hex += std::to_string(static_cast<std::uint8_t>(c)) + " ";
      EXPECT_EQ(RunOn(bytes), "") << "length " << length << ": " << hex;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seed, DataFileLengths, ::testing::Values(1u, 2u, 3u, 4u));

TEST(LargeDataFile, HundredKibibytesOfAnythingOrBehindTheDeliveredFile) {
  std::mt19937 rng(7);
  std::string noise;
  for (int i = 0; i < 100 * 1024; ++i) noise += static_cast<char>(rng() & 0xFF);
  EXPECT_EQ(RunOn(noise), "") << "random bytes";
  const std::string delivered =
      ReadBytes(reliability::fs::path(KALIDORO_PROGRAM_DIR) / "KALIDORO.ZEB");
  const std::string padded = delivered + noise.substr(delivered.size());
  EXPECT_EQ(RunOn(padded), "") << "the delivered file and random bytes after it";
}

}  // namespace
