// Under a file size limit (ulimit -f) a save that would write beyond it is a failure said in
// words, never the end of the program: the target stays byte for byte as it was, nothing is
// left beside it, and the look commands go on to the next target. The window host's end
// under a limit is in the end-to-end tests, beside its other ways out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/block/running_copy.h"
#include "tests/e2e/tmux_session.h"
#include "tests/reliability/probe_run.h"
#include "tests/reliability/program_runs.h"
#include "tests/reliability/save_outcome.h"
#include "zebmenu/pc/keys.h"

namespace {

namespace fs = std::filesystem;
using reliability::ConfiguredBlock;
using reliability::Entries;
using reliability::ProgramWith;

const std::string kNotSaved =
    ": die Menüattribute wurden nicht gespeichert, es stößt an die Größengrenze.\n";

TEST(FileSizeLimit, TheLookCommandsSayWhyAndGoOnToTheNextTarget) {
  const fs::path dir = e2e::FreshDir("fsize");
  std::ofstream(dir / "text.look") << "[Ebene 1]\nTextfarbe = 0x5E\n";
  // 512 bytes, as the shell counts its blocks: one block before the limit, one beyond, one
  // across it, and a running program, whose copy is larger than the limit.
  const std::string near = ProgramWith(ConfiguredBlock(), 100);
  const std::string far = ProgramWith(ConfiguredBlock(), 5000);
  const std::string across = ProgramWith(ConfiguredBlock(), 490);
  std::ofstream(dir / "NEAR.EXE", std::ios::binary) << near;
  std::ofstream(dir / "FAR.EXE", std::ios::binary) << far;
  std::ofstream(dir / "ACROSS.EXE", std::ios::binary) << across;
  const RunningCopy running(dir / "BUSY.EXE", 0755, ConfiguredBlock());
  ASSERT_TRUE(running.Busy());
  const std::string busy = e2e::ReadFile(dir / "BUSY.EXE");

  const reliability::Ran ran =
      reliability::RunShell(dir, "ulimit -f 1; exec " + e2e::Quote(reliability::kProgram) +
                                     " --apply text.look FAR ACROSS BUSY NEAR");
  EXPECT_EQ(ran.status, 1) << ran.err;
  EXPECT_EQ(ran.err, "Das Programm [FAR.EXE]" + kNotSaved + "Das Programm [ACROSS.EXE]" +
                         kNotSaved + "Das Programm [BUSY.EXE]" + kNotSaved);
  EXPECT_EQ(e2e::ReadFile(dir / "FAR.EXE"), far);
  EXPECT_EQ(e2e::ReadFile(dir / "ACROSS.EXE"), across);
  EXPECT_EQ(e2e::ReadFile(dir / "BUSY.EXE"), busy);
  EXPECT_EQ(e2e::BlockOf(e2e::ReadFile(dir / "NEAR.EXE"))[18], '\x5E') << "the next one done";
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"ACROSS.EXE", "BUSY.EXE", "FAR.EXE", "NEAR.EXE",
                                                    "text.look"}));
  fs::remove_all(dir);
}

// The full-screen save, in a process of its own that runs under the limit.
TEST(FileSizeLimit, TheFullScreenSaveSaysWhyInItsWarningBox) {
  struct Case {
    const char* what;
    std::size_t offset;
    bool running;
  };
  for (const Case& c : {Case{"beyond the limit", 5000, false}, Case{"across it", 1000, false},
                        Case{"a running program", 0, true}}) {
    SCOPED_TRACE(c.what);
    reliability::ProbeRun run;
    const fs::path target = run.dir() / "P.EXE";
    std::unique_ptr<RunningCopy> busy;
    if (c.running) {
      busy = std::make_unique<RunningCopy>(target, 0755, e2e::kMarker + std::string(45, '@'));
      ASSERT_TRUE(busy->Busy());
    } else {
      reliability::WriteBytes(target, ProgramWith(e2e::kMarker + std::string(45, '@'), c.offset));
    }
    const std::string before = reliability::ReadBytes(target);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit limit{1024, 1024};
      std::string warning;
      run.host().Type("is").Type("P").Key(zeb::pc::keys::kEnter);
      run.host().Then([&warning] { warning = reliability::Warning(); });
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || run.Start()) ::_exit(2);
      ::_exit(warning ==
                      "Nicht gespeichert: [P.EXE] st\x94\xe1t an die Gr\x94\xe1"
                      "engrenze."
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the warning says why";
    EXPECT_EQ(reliability::ReadBytes(target), before);
    EXPECT_EQ(Entries(run.dir()), (std::vector<std::string>{"KALIDORO.ZEB", "P.EXE"}));
  }
}

}  // namespace
