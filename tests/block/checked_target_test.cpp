// The target menu's check and the load or save after it: the file is searched once, and what
// the check found holds only for the file it searched, where it found it.
#include "installer/checked_target.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "state/program_state.h"
#include "tests/block/running_copy.h"
#include "zebmenu/pc/file_system.h"

using namespace zeb;

namespace {

using block_test::ReadHostFile;
using block_test::WriteHostFile;

using block_test::kMarker;
const std::string kUnconfigured = kMarker + std::string(45, '@');
// Every field 7 but the shadow's position, below right.
const std::string kSaved = kMarker + std::string(42, '\x07') + "\x04\x07\x07";

// The real file system, counting the bytes the program reads through it.
class CountedReads final : public block_test::FileSystemOverPosix {
 public:
  std::int64_t Read(int h, char* b, std::int64_t n) override {
    const std::int64_t got = base.Read(h, b, n);
    if (got > 0) bytes += got;
    return got;
  }
  std::int64_t bytes = 0;
};

std::string Patched(std::string file, std::size_t at) {
  return file.replace(at, kSaved.size(), kSaved);
}

using CheckedTargetTest = block_test::BlockTest;

// A file of 4 MiB with its block near the end, in place and running: after the check has
// read it, the load and the save read only the block's bytes.
TEST_F(CheckedTargetTest, TheLoadAndTheSaveAfterTheCheckReadOnlyTheBlock) {
  const std::string payload = "MZ" + std::string(std::size_t{4} << 20, 'x') + kUnconfigured + "end";
  for (const bool running : {false, true}) {
    const std::string path = dir / (running ? "BUSY.EXE" : "T.EXE");
    const std::string name = running ? "BUSY.EXE" : "T.EXE";
    std::unique_ptr<RunningCopy> program;
    if (running) {
      program = std::make_unique<RunningCopy>(path, 0755, payload);
      ASSERT_TRUE(program->Busy());
    } else {
      WriteHostFile(path, payload);
    }
    const std::string before = ReadHostFile(path);
    const std::size_t at = before.size() - kUnconfigured.size() - 3;
    CountedReads files;
    pc::Machine machine(pcPtr->host, files, pcPtr->machine.config());
    pc::MachineScope scope(machine);

    const CheckedTarget target(name, kMarker);
    ASSERT_EQ(S.FileStatus, 0) << name;
    ASSERT_EQ(target.position(), static_cast<std::int64_t>(at)) << name;
    EXPECT_GE(files.bytes, static_cast<std::int64_t>(at)) << name;

    files.bytes = 0;
    const LoadResult loaded = target.Load();
    EXPECT_EQ(loaded.kind, LoadKind::Loaded) << name;
    EXPECT_EQ(loaded.block, kUnconfigured) << name;
    const SaveResult saved = target.Save(kSaved);
    EXPECT_EQ(saved.kind, SaveKind::Saved) << name;
    EXPECT_EQ(saved.position, static_cast<std::int64_t>(at)) << name;
    EXPECT_LE(files.bytes, 4 * 53) << name;
    EXPECT_EQ(ReadHostFile(path), Patched(before, at)) << name;
  }
}

// After the check the file changes: another build renamed over it (the one checked kept under
// a name of its own), or the same file rewritten. Its first block is elsewhere now, and where
// the check found one the new file has only the marker's letters in its text: the load and
// the save search it afresh and take its own block, the file checked is left as it was.
TEST_F(CheckedTargetTest, AFileChangedAfterTheCheckIsSearchedAfresh) {
  const std::string checked = "MZ" + std::string(98, 'a') + kUnconfigured + std::string(400, 'a');
  std::string other = "MZ" + std::string(38, 'b') + kUnconfigured + std::string(500, 'b');
  other.replace(100, kMarker.size(), kMarker);  // text, not the block
  const std::string path = dir / "T.EXE";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  for (const Case& c : std::vector<Case>{
           {"renamed over",
            [&] {
              ASSERT_EQ(::link(path.c_str(), (dir / "OLD.EXE").c_str()), 0);
              WriteHostFile(dir / "next", other);
              ASSERT_EQ(::rename((dir / "next").c_str(), path.c_str()), 0);
            }},
           {"rewritten", [&] { WriteHostFile(path, other); }},
       }) {
    for (const bool save : {false, true}) {
      ::unlink((dir / "OLD.EXE").c_str());
      WriteHostFile(path, checked);
      const CheckedTarget target("T.EXE", kMarker);
      ASSERT_EQ(target.position(), 100) << c.what;
      c.change();
      if (save) {
        const SaveResult saved = target.Save(kSaved);
        EXPECT_EQ(saved.kind, SaveKind::Saved) << c.what;
        EXPECT_EQ(saved.position, 40) << c.what;
        EXPECT_EQ(ReadHostFile(path), Patched(other, 40)) << c.what;
      } else {
        const LoadResult loaded = target.Load();
        EXPECT_EQ(loaded.kind, LoadKind::Loaded) << c.what;
        EXPECT_EQ(loaded.position, 40) << c.what;
        EXPECT_EQ(ReadHostFile(path), other) << c.what;
      }
      if (std::string(c.what) == "renamed over") {
        EXPECT_EQ(ReadHostFile(dir / "OLD.EXE"), checked) << c.what;
      }
    }
  }
}

}  // namespace
