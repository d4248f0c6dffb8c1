// Saving into a program that is running: the system refuses to open its file for writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "block_fixture.h"
#include "installer/attribute_block.h"
#include "state/program_state.h"
#include "tests/block/running_copy.h"

namespace {

using block_test::ReadHostFile;

std::size_t EntriesIn(const std::string& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

using RunningTargetTest = block_test::BlockTest;

TEST_F(RunningTargetTest, PatchedCopyTakesTheRunningProgramsPlaceWithItsModeAndLinks) {
  const std::string path = dir / "BUSY.EXE";
  const RunningCopy running(path, 0751, "KALIDORO" + std::string(45, '@'));
  ASSERT_TRUE(running.Busy());
  std::filesystem::create_symlink(path, dir / "LINK.EXE");
  const std::string before = ReadHostFile(path);
  const auto at = static_cast<std::int32_t>(before.size() - 53);
  const std::string patch = "KALIDORO" + std::string(45, '\x07');

  for (const std::string name : {"BUSY.EXE", "link.exe"}) {
    S.LastError = 0;
    WriteAtPosition(name, at, patch);
    EXPECT_EQ(S.LastError, 0) << name;
  }
  std::string expected = before;
  expected.replace(static_cast<std::size_t>(at), patch.size(), patch);
  EXPECT_EQ(ReadHostFile(path), expected);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.EXE"));
  EXPECT_EQ(EntriesIn(dir.path()), 2u) << "no copy is left behind";
}

TEST_F(RunningTargetTest, ARefusedReplacementLeavesTheProgramAndNoCopy) {
  const std::string path = dir / "BUSY.EXE";
  const RunningCopy running(path, 0777, "KALIDORO");
  ASSERT_TRUE(running.Busy());
  const std::string before = ReadHostFile(path);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);  // no room for a copy beside it
  EXPECT_TRUE(block_test::RunUnprivileged([&] {
    S.LastError = 0;
    WriteAtPosition("BUSY.EXE", static_cast<std::int32_t>(before.size() - 8), "KALIDORO");
    return S.LastError != 0;
  }));
  EXPECT_EQ(ReadHostFile(path), before);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
