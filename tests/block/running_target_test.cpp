// Saving into a program that is running: the system refuses to open its file for writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "block_fixture.h"
#include "installer/attribute_block.h"
#include "installer/block_file.h"
#include "state/program_state.h"
#include "tests/block/running_copy.h"

namespace {

using block_test::ReadHostFile;

// Counts names directly in the directory, those starting with a dot included, so a forgotten copy
// such as .BUSY.EXE.kal-copy-... shows up in the number.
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
  const std::string patch = "KALIDORO" + std::string(42, '\x07') + "\x04\x07\x07";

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
  // Mode 0777 lets any user write the file as far as permissions go, so the refusal comes from its
  // running and from the read-only directory set up below.
  const RunningCopy running(path, 0777, "KALIDORO");
  ASSERT_TRUE(running.Busy());
  const std::string before = ReadHostFile(path);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);  // no room for a copy beside it
  // Permission bits do not hold root back, so the directory's 0555 would mean nothing to a
  // privileged test process.
  EXPECT_TRUE(block_test::RunUnprivileged([&] {
    S.LastError = 0;
    WriteAtPosition("BUSY.EXE", static_cast<std::int32_t>(before.size() - 8), "KALIDORO");
    return S.LastError != 0;
  }));
  EXPECT_EQ(ReadHostFile(path), before);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// What the copy must keep: extended attributes, a file capability (set only where the
// process may), an access list, holes, mode and owner; and a copy left by a run that was
// killed is removed, while one of a process that still runs is not.
TEST_F(RunningTargetTest, PatchedCopyKeepsAttributesCapabilitiesAccessListsAndHoles) {
  const std::string path = dir / "BUSY.EXE";
  constexpr off_t kHole = off_t{64} << 20;
  const std::string block = "KALIDORO" + std::string(45, '@');
  const bool privileged = ::geteuid() == 0;
  const RunningCopy running(path, 0755, block, kHole, [&](const std::string& p) {
    ASSERT_EQ(::setxattr(p.c_str(), "user.kal", "kept", 4, 0), 0);
    // An access list for another user: system.posix_acl_access in the kernel's format.
    const unsigned char acl[] = {2,    0, 0, 0,                           // version
                                 1,    0, 7, 0, 0xff, 0xff, 0xff, 0xff,   // user::rwx
                                 2,    0, 5, 0, 0x39, 0x30, 0,    0,      // user:12345:r-x
                                 4,    0, 5, 0, 0xff, 0xff, 0xff, 0xff,   // group::r-x
                                 0x10, 0, 5, 0, 0xff, 0xff, 0xff, 0xff,   // mask::r-x
                                 0x20, 0, 5, 0, 0xff, 0xff, 0xff, 0xff};  // other::r-x
    ASSERT_EQ(::setxattr(p.c_str(), "system.posix_acl_access", acl, sizeof acl, 0), 0);
    if (privileged) {
      ASSERT_EQ(std::system(("setcap cap_net_raw+ep " + p).c_str()), 0);
    }
  });
  ASSERT_TRUE(running.Busy());
  const std::string stale = dir / ".BUSY.EXE.kal-copy-999999999-0badc0de";
  const std::string live = dir / (".BUSY.EXE.kal-copy-" + std::to_string(::getpid()) + "-0");
  block_test::WriteHostFile(stale, "left by a run killed meanwhile");
  block_test::WriteHostFile(live, "a save under way");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::array<char, 256> capsBefore{};
  const ssize_t capsLength =
      ::getxattr(path.c_str(), "security.capability", capsBefore.data(), capsBefore.size());

  const SaveResult saved =
      SaveBlockInto("BUSY.EXE", "KALIDORO" + std::string(42, '\x07') + "\x04\x07\x07");
  ASSERT_EQ(saved.kind, SaveKind::Saved);

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "a copy took its place";
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_LE(after.st_blocks, before.st_blocks + 8) << "holes stay holes";
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.kal", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
  char acl[64];
  EXPECT_EQ(::getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl), 44);
  if (capsLength > 0) {
    std::array<char, 256> capsAfter{};
    ASSERT_EQ(::getxattr(path.c_str(), "security.capability", capsAfter.data(), capsAfter.size()),
              capsLength);
    EXPECT_EQ(capsAfter, capsBefore);
  }
  EXPECT_EQ(ReadHostFile(path).substr(static_cast<std::size_t>(after.st_size) - 53),
            "KALIDORO" + std::string(42, '\x07') + "\x04\x07\x07");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
  std::filesystem::remove(live);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// A copy would keep one name and split off the others: the save says so and writes nothing.
TEST_F(RunningTargetTest, ARunningTargetWithOtherHardLinksIsLeftAsItWas) {
  const std::string path = dir / "BUSY.EXE";
  const RunningCopy running(path, 0755, "KALIDORO" + std::string(45, '@'));
  ASSERT_TRUE(running.Busy());
  ASSERT_EQ(::link(path.c_str(), (dir / "OTHER.EXE").c_str()), 0);
  const std::string before = ReadHostFile(path);
  const SaveResult saved =
      SaveBlockInto("BUSY.EXE", "KALIDORO" + std::string(42, '\x07') + "\x04\x07\x07");
  EXPECT_EQ(saved.kind, SaveKind::OtherLinks);
  EXPECT_EQ(ReadHostFile(path), before);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

}  // namespace
