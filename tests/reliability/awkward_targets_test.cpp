// Saving into targets that cannot take the block as a plain file would: read-only, gone
// between the load and the save or between the search and the write, turned into a directory
// or a FIFO, or running. Every save that writes nothing says so in the warning box, with the
// reason; the program never waits for ever, and never damages a file or leaves one beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "state/program_state.h"
#include "tests/block/block_fixture.h"
#include "tests/block/running_copy.h"
#include "tests/reliability/probe_run.h"
#include "tests/reliability/save_outcome.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using block_test::FileSystemOverPosix;
using pc::keys::kEnter;
using reliability::Entries;
using reliability::ProbeRun;
using reliability::ReadBytes;
using reliability::Warning;
using reliability::WriteBytes;

using block_test::kMarker;
const std::string kHead = "MZ" + std::string(100, '\x90');  // the block starts at offset 102
const std::string kNotFound = "Das Programm [P.EXE] wurde nicht gefunden !!!";

// A program that waits for ever has failed: the test ends with SIGALRM instead of hanging.
class Deadline {
 public:
  Deadline() { ::alarm(60); }
  ~Deadline() { ::alarm(0); }
};

// The host's files, with a trap: the next time the program opens the path for writing, the
// trap runs first, as if another program had been quicker.
class TrappedFiles final : public FileSystemOverPosix {
 public:
  void TrapNextWrite(const fs::path& path, std::function<void()> trap) {
    path_ = path.string();
    trap_ = std::move(trap);
  }
  int Open(const std::string& p, pc::FileAccess access, bool create) override {
    if (trap_ && access != pc::FileAccess::Read && p == path_) std::exchange(trap_, {})();
    return base.Open(p, access, create);
  }

 private:
  std::string path_;
  std::function<void()> trap_;
};

std::string NotSaved(const std::string& reason) {
  return "Nicht gespeichert: [P.EXE] " + reason;
}

class AwkwardTarget : public ::testing::Test {
 protected:
  // Within reach of the user the unprivileged checks run as, whatever the umask.
  void SetUp() override {
    ASSERT_EQ(::chmod(run.dir().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((run.dir() / "KALIDORO.ZEB").c_str(), 0644), 0);
  }

  struct Outcome {
    std::string warning;
    int depth = -1;  // windows open after the save: the target menu, and the warning if any
  };

  // Saves the delivered block into P; what the program shows then.
  Outcome Save() {
    Outcome outcome;
    run.host().Type("is").Type("P").Key(kEnter);
    run.host().Then([&outcome] {
      outcome.warning = Warning();
      outcome.depth = zeb::Ui.WindowDepth;
    });
    EXPECT_FALSE(run.Start());
    return outcome;
  }

  Deadline deadline;
  ProbeRun run;
  const fs::path target = run.dir() / "P.EXE";
  const std::string original = kHead + kMarker + std::string(45, '@') + std::string(300, '\x01');
};

TEST_F(AwkwardTarget, AReadOnlyTargetIsNeitherWrittenNorReplaced) {
  WriteBytes(target, original);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  // A directory anyone may write to: the program could put a copy in the file's place.
  ASSERT_EQ(::chmod(run.dir().c_str(), 0777), 0);
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  EXPECT_TRUE(block_test::RunUnprivileged([this] {
    const Outcome outcome = Save();
    return outcome.warning == NotSaved("ist schreibgesch\x81tzt.") && outcome.depth == 2;
  })) << "the warning says why";
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(ReadBytes(target), original);
  EXPECT_EQ(Entries(run.dir()), (std::vector<std::string>{"KALIDORO.ZEB", "P.EXE"}));
}

// Gone, a directory or a FIFO by the time the save looks for the program: it is not there.
TEST_F(AwkwardTarget, ATargetThatIsNoLongerAFileIsNotFound) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    fs::file_type left;
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& p) { fs::remove(p); }, fs::file_type::not_found},
      {"a directory",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       fs::file_type::directory},
      {"a FIFO",
       [](const fs::path& p) {
         fs::remove(p);
         ::mkfifo(p.c_str(), 0644);
       },
       fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    ProbeRun fresh;
    const fs::path p = fresh.dir() / "P.EXE";
    WriteBytes(p, original);
    auto& h = fresh.host();
    Outcome outcome;
    h.Type("il").Type("P").Key(kEnter);
    h.Then([&c, &p] { c.make(p); });
    h.Type("s").Type("P").Key(kEnter);
    h.Then([&outcome] {
      outcome.warning = Warning();
      outcome.depth = zeb::Ui.WindowDepth;
    });
    EXPECT_FALSE(fresh.Start());
    EXPECT_EQ(outcome.warning, kNotFound) << c.what;
    EXPECT_EQ(outcome.depth, 2) << c.what;
    EXPECT_EQ(fs::symlink_status(p).type(), c.left) << c.what;
    if (c.left == fs::file_type::directory) {
      EXPECT_TRUE(fs::is_empty(p)) << c.what;
    }
  }
}

// The same between the search, which found the block, and the write: the write fails, says
// so, creates nothing and puts nothing into what took the file's place.
TEST_F(AwkwardTarget, ATargetThatGoesBetweenTheSearchAndTheWriteIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    fs::file_type left;
    std::string warning;
  };
  int reader = -1;
  const Case cases[] = {
      {"deleted", [](const fs::path& p) { fs::remove(p); }, fs::file_type::not_found,
       NotSaved("ist nicht mehr da.")},
      {"a directory",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       fs::file_type::directory, NotSaved("ist keine Datei mehr.")},
      // A FIFO with a reader waiting, so that opening it for writing would succeed at once.
      {"a FIFO",
       [&reader](const fs::path& p) {
         fs::remove(p);
         ::mkfifo(p.c_str(), 0644);
         reader = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
       },
       fs::file_type::fifo, NotSaved("ist keine Datei mehr.")},
      // Another program file in its place, with a block of its own further on: the block
      // found in the old file is not written at the old offset of the new one.
      {"replaced by another program",
       [this](const fs::path& p) {
         fs::remove(p);
         WriteBytes(p, "MZ" + std::string(398, 'x') + original);
       },
       fs::file_type::regular, ""},
  };
  for (const Case& c : cases) {
    ProbeRun fresh;
    TrappedFiles trapped;
    const fs::path p = fresh.dir() / "P.EXE";
    WriteBytes(p, original);
    trapped.TrapNextWrite(p, [&c, &p] { c.make(p); });
    auto& h = fresh.host();
    Outcome outcome;
    h.Type("is").Type("P").Key(kEnter);
    h.Then([&outcome] {
      outcome.warning = Warning();
      outcome.depth = zeb::Ui.WindowDepth;
    });
    EXPECT_FALSE(fresh.Start("", &trapped));
    EXPECT_EQ(outcome.warning, c.warning) << c.what;
    EXPECT_EQ(outcome.depth, c.warning.empty() ? 1 : 2) << c.what;
    EXPECT_EQ(fs::symlink_status(p).type(), c.left) << c.what;
    if (c.left == fs::file_type::directory) {
      EXPECT_TRUE(fs::is_empty(p)) << c.what;
    }
    EXPECT_EQ(Entries(fresh.dir()).size(), c.left == fs::file_type::not_found ? 1u : 2u)
        << c.what << ": nothing else made";
    if (c.left == fs::file_type::regular) {
      std::string expected = "MZ" + std::string(398, 'x') + original;
      expected.replace(400 + kHead.size(), kBlockSize, zeb::Ui.WorkingBlock);
      EXPECT_EQ(ReadBytes(p), expected) << c.what << ": its own block, and only that";
    }
  }
  ASSERT_GE(reader, 0);
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes went into the FIFO";
  ::close(reader);
}

// A name too long for the box's line keeps its end, and the reason stays whole.
TEST_F(AwkwardTarget, ALongNameIsShortenedFromTheFront) {
  const std::string name = "EIN-SEHR-LANGER-PROGRAMMNAME-FUER-DEN-TEST";
  const fs::path p = run.dir() / (name + ".EXE");
  WriteBytes(p, original);
  TrappedFiles trapped;
  trapped.TrapNextWrite(p, [&p] { fs::remove(p); });
  std::string warning;
  run.host().Type("is").Type(name).Key(kEnter);
  run.host().Then([&warning] { warning = Warning(); });
  EXPECT_FALSE(run.Start("", &trapped));
  EXPECT_EQ(warning, "Nicht gespeichert: [..MMNAME-FUER-DEN-TEST.EXE] ist nicht mehr da.");
  EXPECT_EQ(warning.size(), 66u);
}

TEST_F(AwkwardTarget, AFifoFromTheStartIsNotFoundAndNeverWaitedFor) {
  ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.warning, kNotFound);
  EXPECT_TRUE(fs::is_fifo(target));
}

TEST_F(AwkwardTarget, ARunningTargetIsReplacedByItsPatchedCopyAndKeepsRunning) {
  const RunningCopy running(target.string(), 0751, kMarker + std::string(45, '@'));
  ASSERT_TRUE(running.Busy());
  const std::string before = ReadBytes(target);
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.warning, "");
  EXPECT_EQ(outcome.depth, 1);
  std::string patched = before;
  patched.replace(patched.find(kMarker), 53, zeb::Ui.WorkingBlock);
  EXPECT_EQ(ReadBytes(target), patched);
  EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0751));
  EXPECT_TRUE(running.Alive());
  EXPECT_EQ(Entries(run.dir()), (std::vector<std::string>{"KALIDORO.ZEB", "P.EXE"}));
}

TEST_F(AwkwardTarget, ARunningTargetWithNoRoomForACopyIsLeftAsItWas) {
  const RunningCopy running(target.string(), 0777, kMarker + std::string(45, '@'));
  ASSERT_TRUE(running.Busy());
  const std::string before = ReadBytes(target);
  ASSERT_EQ(::chmod(run.dir().c_str(), 0555), 0);
  EXPECT_TRUE(block_test::RunUnprivileged([this] {
    const Outcome outcome = Save();
    return outcome.warning == NotSaved("l\x84uft und ist nicht ersetzbar.") && outcome.depth == 2;
  })) << "the warning says why";
  ASSERT_EQ(::chmod(run.dir().c_str(), 0755), 0);
  EXPECT_EQ(ReadBytes(target), before);
  EXPECT_TRUE(running.Alive());
  EXPECT_EQ(Entries(run.dir()), (std::vector<std::string>{"KALIDORO.ZEB", "P.EXE"}));
}

// A copy in its place would keep one of the program's names and split off the others.
TEST_F(AwkwardTarget, ARunningTargetWithOtherHardLinksSaysSoAndIsLeftAsItWas) {
  const RunningCopy running(target.string(), 0755, kMarker + std::string(45, '@'));
  ASSERT_TRUE(running.Busy());
  ASSERT_EQ(::link(target.c_str(), (run.dir() / "Q.EXE").c_str()), 0);
  const std::string before = ReadBytes(target);
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.warning, NotSaved("l\x84uft und hat weitere Links."));
  EXPECT_EQ(outcome.depth, 2);
  EXPECT_EQ(ReadBytes(target), before);
  EXPECT_EQ(fs::hard_link_count(target), 2u);
  EXPECT_EQ(Entries(run.dir()), (std::vector<std::string>{"KALIDORO.ZEB", "P.EXE", "Q.EXE"}));
}

}  // namespace
