// Saves and loads while the world moves: a loop that renames other builds over the target
// while the program saves into it and loads from it, and a program killed while it puts a
// patched copy in place of a running target. Nothing is ever written where no block is, no
// load takes what is not a block, and nothing is left beside the target.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "installer/block_file.h"
#include "state/program_state.h"
#include "tests/block/block_fixture.h"
#include "tests/block/running_copy.h"
#include "tests/reliability/save_outcome.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using block_test::ReadHostFile;
using block_test::WriteHostFile;

using block_test::kMarker;
const std::string kUnconfigured = kMarker + std::string(45, '@');
const std::string kSaved = kMarker + std::string(42, '\x07') + "\x04\x07\x07";

// The whole file in one read: large targets are read often here.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

using reliability::Entries;
using SaveRaces = block_test::BlockTest;

// Two builds of the program, their blocks at different places, renamed over the target in
// turn (each version kept under a name of its own, so that it can be looked at afterwards).
TEST_F(SaveRaces, AReplacementLoopDuringSavesAndLoadsNeverMisplacesABlock) {
  const std::string builds[] = {
      "MZ" + std::string(98, 'a') + kUnconfigured + std::string(4000, 'a'),
      "MZ" + std::string(3998, 'b') + kUnconfigured + std::string(100, 'b'),
  };
  const std::string target = dir / "T.EXE";
  WriteHostFile(target, builds[0]);
  constexpr int kVersions = 400;
  std::atomic<bool> done{false};
  std::thread renamer([&] {
    for (int v = 0; v < kVersions; ++v) {
      const std::string version = dir / ("v" + std::to_string(v));
      WriteHostFile(version, builds[v % 2]);
      ::link(version.c_str(), (dir / "next").c_str());
      ::rename((dir / "next").c_str(), target.c_str());
    }
    done = true;
  });
  int saves = 0;
  int loads = 0;
  while (!done) {
    const SaveResult saved = SaveBlockInto("T.EXE", kSaved);
    EXPECT_TRUE(saved.kind == SaveKind::Saved) << static_cast<int>(saved.kind);
    ++saves;
    const LoadResult loaded = LoadBlockFrom("T.EXE");
    ASSERT_EQ(loaded.kind, LoadKind::Loaded);
    EXPECT_EQ(loaded.block.substr(0, kMarker.size()), kMarker);
    EXPECT_TRUE(loaded.block == kUnconfigured || loaded.block == kSaved);
    ++loads;
  }
  renamer.join();
  EXPECT_GT(saves, 10);
  // Every version is its build, with the saved block at most, and only where its own was.
  int written = 0;
  for (int v = 0; v < kVersions; ++v) {
    const std::string bytes = ReadHostFile(dir / ("v" + std::to_string(v)));
    std::string patched = builds[v % 2];
    patched.replace(patched.find(kMarker), kSaved.size(), kSaved);
    EXPECT_TRUE(bytes == builds[v % 2] || bytes == patched) << "version " << v;
    written += bytes == patched ? 1 : 0;
  }
  EXPECT_GT(written, 0);
}

// A save into a running target of 64 MiB, killed at moments spread over the copy: the target
// is either as it was or fully patched, and no copy is left beside it.
TEST_F(SaveRaces, AProgramKilledDuringAPatchedCopyLeavesNothingBehind) {
  const std::string target = dir / "BUSY.EXE";
  std::string payload(std::size_t{64} << 20, '\0');
  for (std::size_t i = 0; i < payload.size(); i += 4096) payload[i] = static_cast<char>(i >> 12);
  const RunningCopy running(target, 0755, payload + kUnconfigured);
  ASSERT_TRUE(running.Busy());
  const std::string before = Contents(target);
  std::string patched = before;
  patched.replace(before.size() - kUnconfigured.size(), kSaved.size(), kSaved);

  for (const int delayMillis : {5, 20, 50, 100}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const SaveResult saved = SaveBlockInto("BUSY.EXE", kSaved);
      ::_exit(saved.kind == SaveKind::Saved ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = Contents(target);
    EXPECT_TRUE(now == before || now == patched) << "killed after " << delayMillis << " ms";
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"BUSY.EXE"})
        << "killed after " << delayMillis << " ms";
  }
  EXPECT_TRUE(running.Alive());
}

}  // namespace
