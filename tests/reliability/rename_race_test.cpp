// A new build put in place of a running program in the very moment that a save puts its
// patched copy there: the moment is widened by holding the save at the system call that puts
// the copy in place (strace), while the test renames the new build over the program. The new
// build stays, byte for byte, and the save says that the program was replaced. The same holds
// where the file system cannot exchange two names in one step (strace refuses the request as
// such a file system does), and there a save with no race still puts its copy in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/block/running_copy.h"
#include "tests/e2e/tmux_session.h"
#include "tests/e2e/x_server.h"
#include "tests/reliability/program_runs.h"
#include "tests/reliability/save_outcome.h"

namespace {

namespace fs = std::filesystem;
using reliability::ConfiguredBlock;
using reliability::Entries;

// Whether the save's copy has a name beside the program: it is about to be put in place.
bool CopyNamed(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(".BUSY.EXE.kal-copy-")) return true;
  }
  return false;
}

struct Way {
  const char* what;
  std::vector<std::string> tracer;  // holds the save where it puts the copy in place
};

// Three seconds at the first call that could put the copy in place.
const char* const kHold = "inject=renameat,renameat2:delay_enter=3000000:when=1";
const char* const kNoExchange = "inject=renameat2:error=EINVAL";
// The leak checker cannot work in a traced process.
const char* const kTrace = "env";
const char* const kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

TEST(RenameRace, ANewBuildPutInPlaceDuringTheSaveStays) {
  if (!e2e::Have("strace")) GTEST_SKIP() << "strace is missing";
  const Way ways[] = {
      {"exchanging the names", {kTrace, kNoLeakCheck, "strace", "-o", "/dev/null", "-e", kHold}},
      {"without an exchange",
       {kTrace, kNoLeakCheck, "strace", "-o", "/dev/null", "-e", kNoExchange, "-e", kHold}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const fs::path dir = e2e::FreshDir("race");
    std::ofstream(dir / "text.look") << "[Ebene 1]\nTextfarbe = 0x5E\n";
    const fs::path target = dir / "BUSY.EXE";
    const RunningCopy running(target, 0755, ConfiguredBlock());
    ASSERT_TRUE(running.Busy());
    const std::string build = e2e::ReadFile(target) + "the new build";

    const pid_t save = reliability::Start(
        {"--apply", (dir / "text.look").string(), target.string()}, dir / "err", way.tracer);
    ASSERT_GT(save, 0);
    for (int i = 0; i < 2000 && !CopyNamed(dir); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(CopyNamed(dir)) << e2e::ReadFile(dir / "err");
    std::ofstream(dir / "next", std::ios::binary) << build;
    fs::permissions(dir / "next", fs::perms::owner_all);
    fs::rename(dir / "next", target);

    EXPECT_EQ(reliability::Finish(save), 1);
    EXPECT_EQ(e2e::ReadFile(dir / "err"),
              "Das Programm [" + target.string() +
                  "]: die Menüattribute wurden nicht gespeichert, es wurde inzwischen ersetzt.\n");
    EXPECT_EQ(e2e::ReadFile(target), build);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"BUSY.EXE", "err", "text.look"}));
    fs::remove_all(dir);
  }
}

TEST(RenameRace, WithoutAnExchangeASaveStillPutsItsCopyInPlace) {
  if (!e2e::Have("strace")) GTEST_SKIP() << "strace is missing";
  const fs::path dir = e2e::FreshDir("noexchange");
  std::ofstream(dir / "text.look") << "[Ebene 1]\nTextfarbe = 0x5E\n";
  const fs::path target = dir / "BUSY.EXE";
  const RunningCopy running(target, 0755, ConfiguredBlock());
  ASSERT_TRUE(running.Busy());
  std::string patched = e2e::ReadFile(target);
  patched[patched.find(e2e::kMarker) + 18] = '\x5E';

  const pid_t save =
      reliability::Start({"--apply", (dir / "text.look").string(), target.string()}, dir / "err",
                         {kTrace, kNoLeakCheck, "strace", "-o", "/dev/null", "-e", kNoExchange});
  EXPECT_EQ(reliability::Finish(save), 0) << e2e::ReadFile(dir / "err");
  EXPECT_EQ(e2e::ReadFile(target), patched);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_TRUE(running.Alive());
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"BUSY.EXE", "err", "text.look"}));
  fs::remove_all(dir);
}

}  // namespace
