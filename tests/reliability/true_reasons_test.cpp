// Every failure of the look commands with its true reason: a read that fails is no missing
// block, a directory is no missing program, a program out of file handles is no program that
// cannot be replaced. And every look file is read as it is: CR line ends alone, a pipe, a
// shell's <(...), /dev/fd/N.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/look_commands.h"
#include "tests/block/block_fixture.h"
#include "tests/block/running_copy.h"
#include "tests/e2e/tmux_session.h"
#include "tests/reliability/probe_run.h"
#include "tests/reliability/program_runs.h"
#include "tests/reliability/save_outcome.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using reliability::ConfiguredBlock;
using reliability::ProgramWith;

// The host's files, with reads of one file failing as a failing disk fails them.
class FailingReads final : public block_test::FileSystemOverPosix {
 public:
  int Open(const std::string& path, pc::FileAccess access, bool create) override {
    const int handle = FileSystemOverPosix::Open(path, access, create);
    if (handle >= 0 && path == failing && opensBeforeFailing-- <= 0) failingHandle = handle;
    return handle;
  }
  void Close(int handle) override {
    if (handle == failingHandle) failingHandle = -1;
    FileSystemOverPosix::Close(handle);
  }
  std::int64_t Read(int handle, char* buffer, std::int64_t count) override {
    if (handle == failingHandle) return -pc::kErrReadFault;
    return FileSystemOverPosix::Read(handle, buffer, count);
  }
  std::string failing;
  int opensBeforeFailing = 0;  // opens of it that still read as they should: the check opens
                               // it twice, then the load
  int failingHandle = -1;
};

class TrueReasons : public ::testing::Test {
 protected:
  TrueReasons() {
    pc::MachineConfig config;
    config.exeHostPath = dir / "KALIDORO.EXE";
    config.currentHostDir = dir.path();
    machine = std::make_unique<pc::Machine>(host, files, config);
    scope = std::make_unique<pc::MachineScope>(*machine);
    block_test::WriteHostFile(dir / "text.look", "[Ebene 1]\nTextfarbe = 0x5E\n");
  }
  CommandRun Apply(const std::vector<std::string>& targets) {
    std::vector<const char*> argv = {"KALIDORO.EXE", "--apply", "text.look"};
    for (const std::string& target : targets) argv.push_back(target.c_str());
    return RunLookCommand(static_cast<int>(argv.size()), argv.data(), std::nullopt);
  }

  block_test::TempDir dir;
  host::HeadlessHost host;
  FailingReads files;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<pc::MachineScope> scope;
};

TEST_F(TrueReasons, AFailedReadAndADirectoryAreSaidAsWhatTheyAre) {
  block_test::WriteHostFile(dir / "BAD.EXE", ProgramWith(ConfiguredBlock()));
  block_test::WriteHostFile(dir / "GOOD.EXE", ProgramWith(ConfiguredBlock()));
  fs::create_directory(dir / "TOOLS");
  files.failing = dir / "BAD.EXE";
  const CommandRun run = Apply({"BAD", "TOOLS", "GOOD"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Das Programm [BAD.EXE] ließ sich nicht lesen (Lesefehler).\n"
            "Das Programm [TOOLS] ist keine Datei !!!\n");
  EXPECT_EQ(e2e::BlockOf(block_test::ReadHostFile(dir / "GOOD.EXE"))[18], '\x5E');
  EXPECT_EQ(block_test::ReadHostFile(dir / "BAD.EXE"), ProgramWith(ConfiguredBlock()));
}

// The full-screen load says the same in its warning box, whether the read fails in the check
// or in the load itself.
TEST(TrueReasonsOnTheScreen, AFailedReadIsNoMissingBlock) {
  for (const int readsBeforeFailing : {1, 2}) {
    SCOPED_TRACE(readsBeforeFailing);
    reliability::ProbeRun run;
    reliability::WriteBytes(run.dir() / "BAD.EXE", ProgramWith(ConfiguredBlock()));
    FailingReads files;
    files.failing = run.dir() / "BAD.EXE";
    files.opensBeforeFailing = readsBeforeFailing;
    std::string warning;
    run.host().Type("il").Type("BAD").Key(pc::keys::kEnter);
    run.host().Then([&warning] { warning = reliability::Warning(); });
    EXPECT_FALSE(run.Start("", &files));
    EXPECT_EQ(warning, "Das Programm [BAD.EXE] lie\xe1 sich nicht lesen !!!");
  }
}

// With only a few file handles left (as under a small ulimit -n), wherever they run out on
// the way the reason is that, never another.
TEST_F(TrueReasons, RunningOutOfFileHandlesIsSaidAsThat) {
  const fs::path target = dir / "BUSY.EXE";
  // Fewer than two would leave the checked build's own run-time checks without a handle.
  int told = 0;
  for (int spare = 2; spare <= 6; ++spare) {
    SCOPED_TRACE(std::to_string(spare) + " handles to spare");
    const RunningCopy running(target, 0755, ConfiguredBlock());
    ASSERT_TRUE(running.Busy());
    const std::string before = e2e::ReadFile(target);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      std::vector<int> held;
      for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY)) {
        held.push_back(fd);
      }
      for (int i = 0; i < spare && !held.empty(); ++i) {
        ::close(held.back());
        held.pop_back();
      }
      const CommandRun run = Apply({"BUSY"});
      const std::string said = std::to_string(run.status) + run.err;
      ::write(pipeFds[1], said.data(), said.size());
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeFds[0]);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    if (said == "0") continue;  // enough for the save after all
    ++told;
    EXPECT_TRUE(said.find("zu viele offene Dateien") != std::string::npos ||
                said.find("bekam kein Datei-Handle mehr") != std::string::npos)
        << said;
    EXPECT_EQ(e2e::ReadFile(target), before);
  }
  EXPECT_GT(told, 0) << "the handles never ran out";
}

// Look files as a user hands them over: each gives the program its field.
TEST(LookFilesAsGiven, CrLineEndsPipesAndDescriptorsAreReadLikeAnyFile) {
  const fs::path dir = e2e::FreshDir("looks");
  const std::string look = "# KALIDORO-Look 1\r[Ebene 1]\rTextfarbe = 0x5E\r";
  std::ofstream(dir / "cr.look", std::ios::binary) << look;
  ASSERT_EQ(::mkfifo((dir / "fifo.look").c_str(), 0600), 0);
  const std::string program = e2e::Quote(reliability::kProgram);
  struct Case {
    const char* what;
    std::string line;
  };
  const Case cases[] = {
      {"CR line ends alone", program + " --apply cr.look T.EXE"},
      // The writer waits for a reader, at most a while, and holds nothing of the test's.
      {"a named pipe", "timeout 20 sh -c 'cat cr.look > fifo.look' </dev/null >/dev/null 2>&1 & " +
                           program + " --apply fifo.look T.EXE"},
      {"a shell's <(...)", "bash -c " + e2e::Quote(program + " --apply <(cat cr.look) T.EXE")},
      {"/dev/fd/N", program + " --apply /dev/fd/3 T.EXE 3<cr.look"},
      {"/dev/fd/N of a pipe", "cat cr.look | " + program + " --apply /dev/fd/0 T.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir / "T.EXE", std::ios::binary) << ProgramWith(ConfiguredBlock());
    const reliability::Ran ran = reliability::RunShell(dir, c.line);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(e2e::BlockOf(e2e::ReadFile(dir / "T.EXE"))[18], '\x5E');
  }
  fs::remove_all(dir);
}

}  // namespace
