// The kalidoro command with a program directory the user may not write, so that it makes a
// private one: a private directory that is not the user's alone is never run, what killed or
// interrupted refreshes left is removed, and a refresh and a save into the private directory
// at the same time lose nothing. The program started there finds no terminal and ends at
// once, which is all a start needs here. Tests run as root run the command as nobody, since
// root may write anywhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/reliability/program_runs.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;

constexpr uid_t kNobody = 65534;
const std::string kLauncher = std::string(KALIDORO_BINARY_DIR) + "/kalidoro";
const std::string kRefused = " wird nicht benutzt: ";

bool Root() {
  return ::geteuid() == 0;
}

void Own(const fs::path& path, uid_t uid) {
  ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
}

// An install whose program directory the user may not write, and the user's data directory.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(root, fs::perms(0755));
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(installed);
    fs::copy_file(kLauncher, root / "prefix/bin/kalidoro");
    fs::permissions(root / "prefix/bin/kalidoro", fs::perms(0755));
    for (const auto& entry : fs::directory_iterator(KALIDORO_PROGRAM_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), installed / entry.path().filename());
    }
    std::string zeb = e2e::ReadFile(installed / "KALIDORO.ZEB");
    zeb[0] = 0;  // not a first start
    std::ofstream(installed / "KALIDORO.ZEB", std::ios::binary) << zeb;
    fs::permissions(installed, fs::perms(0555));
    fs::create_directories(data);
    fs::create_directories(gate);
    fs::permissions(gate, fs::perms(0777));
    if (Root()) Own(data, kNobody);
  }
  void TearDown() override {
    fs::permissions(installed, fs::perms(0755));
    fs::remove_all(root);
  }

  // The shell words that run a command as the user.
  static std::string AsUser() {
    return Root() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  }
  std::string Environment(const fs::path& dataHome) const {
    return "env XDG_DATA_HOME=" + Quote(dataHome.string()) + " GATE=" + Quote(gate.string()) +
           " PATH=" + Quote((gate / "bin").string()) + ":/usr/bin:/bin ";
  }

  // The kalidoro command, from start to end.
  reliability::Ran Start(const fs::path& dataHome) {
    return reliability::RunShell(
        root, AsUser() + Environment(dataHome) + Quote((root / "prefix/bin/kalidoro").string()));
  }
  reliability::Ran Start() { return Start(data); }

  // The kalidoro command started in a process group of its own, not waited for.
  pid_t StartInGroup() {
    const std::string line = AsUser() + Environment(data) +
                             Quote((root / "prefix/bin/kalidoro").string()) + " 2>/dev/null";
    // As a shell starts a job: no signal blocked or ignored that the test runner may have.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigset_t ending;
    ::sigemptyset(&none);
    ::sigemptyset(&ending);
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) ::sigaddset(&ending, sig);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &ending);
    ::posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ) !=
        0) {
      pid = 0;
    }
    ::posix_spawnattr_destroy(&attributes);
    return pid;
  }

  // A look applied by the installed program as the user, into a file of the private directory.
  reliability::Ran Apply(const std::string& look, const std::string& target) {
    std::ofstream(gate / "look") << look;
    return reliability::RunShell(root, AsUser() + Quote((installed / "KALIDORO.EXE").string()) +
                                           " --apply " + Quote((gate / "look").string()) + " " +
                                           Quote((privateDir / target).string()));
  }

  // The installed executables changed, as an upgrade changes them: the next start refreshes.
  void Upgrade() {
    fs::permissions(installed, fs::perms(0755));
    for (const std::string name : {"KALIDORO.EXE", "DEMO.EXE"}) {
      const fs::path file = installed / name;
      fs::copy_file(file, root / "new");
      std::ofstream(root / "new", std::ios::binary | std::ios::app) << "upgrade";
      fs::permissions(root / "new", fs::perms(0755));
      fs::rename(root / "new", file);
    }
    fs::permissions(installed, fs::perms(0555));
  }

  // The command `name` made slow for the refresh: its first call waits, once it has said so,
  // until the test lets it go; a signal ends the wait.
  void HoldFirst(const std::string& name) {
    fs::create_directories(gate / "bin");
    const fs::path script = gate / "bin" / name;
    std::ofstream(script) << "#!/bin/sh\n"
                             "if mkdir \"$GATE/first\" 2>/dev/null; then\n"
                             "  : >\"$GATE/waiting\"\n"
                             "  while [ ! -e \"$GATE/go\" ]; do sleep 0.02; done\n"
                             "fi\n"
                             "exec /bin/"
                          << name << " \"$@\"\n";
    fs::permissions(script, fs::perms(0755));
    fs::permissions(gate / "bin", fs::perms(0755));
  }
  bool Waiting() {
    for (int i = 0; i < 1000 && !fs::exists(gate / "waiting"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(gate / "waiting");
  }
  void Go() { std::ofstream(gate / "go") << ""; }

  // The refresh directories and the first start's directories left in the data directory.
  std::vector<std::string> LeftBehind() {
    std::vector<std::string> left;
    for (const fs::path& dir : {data, privateDir}) {
      if (!fs::exists(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(".refresh.") || name.starts_with(".kalidoro.")) left.push_back(name);
      }
    }
    return left;
  }

  const fs::path root = e2e::FreshDir("launcher");
  const fs::path installed = root / "prefix/lib/kalidoro";
  const fs::path data = root / "data";
  const fs::path privateDir = data / "kalidoro";
  const fs::path gate = root / "gate";
};

// Whether a process of the group still runs (one that has ended but was not waited for, as
// the children of a command that went first, does not).
bool GroupRuns(pid_t group) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string stat = e2e::ReadFile(entry.path() / "stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    int processGroup = 0;
    if (std::sscanf(stat.c_str() + end + 1, " %c %d %d", &state, &parent, &processGroup) == 3 &&
        processGroup == group && state != 'Z') {
      return true;
    }
  }
  return false;
}

// Waits until every process of the group has ended: the refresh goes on after the command
// that started it has gone.
void WaitForGroup(pid_t group) {
  for (int i = 0; i < 1000 && GroupRuns(group); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A private directory made by someone: a program in it that says when it runs, the record
// of the install it was made from, so that a start takes it as it stands.
void Plant(const fs::path& dir, const fs::path& installed, const fs::path& ran) {
  fs::create_directories(dir / ".installed");
  std::ofstream(dir / "KALIDORO.EXE") << "#!/bin/sh\ntouch " << Quote(ran.string()) << "\n";
  fs::permissions(dir / "KALIDORO.EXE", fs::perms(0755));
  fs::copy_file(installed / "KALIDORO.ZEB", dir / "KALIDORO.ZEB");
  int status = -1;
  const std::string record = e2e::Shell("stat -L --printf '%d %i %s %.9Y %.9Z;' " +
                                            Quote((installed / "KALIDORO.EXE").string()) + " " +
                                            Quote((installed / "DEMO.EXE").string()) + " " +
                                            Quote((installed / "KALIDORO.ZEB").string()),
                                        &status);
  std::ofstream(dir / ".installed/files") << record << "\n";
}

void OwnAll(const fs::path& dir, uid_t uid) {
  Own(dir, uid);
  for (const auto& entry : fs::recursive_directory_iterator(dir)) Own(entry.path(), uid);
}

TEST_F(Launcher, APrivateDirectoryNotTheUsersAloneIsNeverRun) {
  if (!Root()) GTEST_SKIP() << "needs a second user to own files";
  struct Case {
    const char* what;
    std::function<fs::path()> make;  // the data directory to use
    std::string why;
  };
  const fs::path ran = gate / "ran";
  const Case cases[] = {
      {"the user's own, as the launcher makes it",
       [&] {
         Plant(privateDir, installed, ran);
         OwnAll(privateDir, kNobody);
         return data;
       },
       ""},
      {"another user's",
       [&] {
         Plant(privateDir, installed, ran);
         return data;
       },
       "gehört einem anderen Benutzer (uid 0)"},
      {"another user's, on a sticky directory everyone may write",
       [&] {
         const fs::path shared = root / "shared";
         fs::create_directories(shared);
         fs::permissions(shared, fs::perms(01777));
         Plant(shared / "kalidoro", installed, ran);
         return shared;
       },
       "gehört einem anderen Benutzer (uid 0)"},
      {"the user's, but everyone may write it",
       [&] {
         Plant(privateDir, installed, ran);
         OwnAll(privateDir, kNobody);
         fs::permissions(privateDir, fs::perms(0777));
         return data;
       },
       "dürfen alle Benutzer ändern"},
      {"the user's, but its program another user's",
       [&] {
         Plant(privateDir, installed, ran);
         OwnAll(privateDir, kNobody);
         Own(privateDir / "KALIDORO.EXE", 0);
         return data;
       },
       "KALIDORO.EXE gehört einem anderen Benutzer (uid 0)"},
      {"the user's, but a group may write its data file",
       [&] {
         Plant(privateDir, installed, ran);
         OwnAll(privateDir, kNobody);
         fs::permissions(privateDir / "KALIDORO.ZEB", fs::perms(0664));
         return data;
       },
       "KALIDORO.ZEB darf die Gruppe"},
      {"the user's, in a directory everyone may write that is not sticky",
       [&] {
         const fs::path open = root / "open";
         fs::create_directories(open / "data");
         fs::permissions(open, fs::perms(0777));
         Own(open / "data", kNobody);
         Plant(open / "data/kalidoro", installed, ran);
         OwnAll(open / "data/kalidoro", kNobody);
         return open / "data";
       },
       "/open dürfen alle Benutzer ändern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(privateDir);
    fs::remove(ran);
    const fs::path dataHome = c.make();
    const reliability::Ran start = Start(dataHome);
    if (c.why.empty()) {
      EXPECT_TRUE(fs::exists(ran)) << start.err;
      continue;
    }
    EXPECT_FALSE(fs::exists(ran)) << "the planted program ran";
    EXPECT_EQ(start.status, 1);
    const std::string line = "kalidoro: " + (dataHome / "kalidoro").string() + kRefused;
    EXPECT_EQ(start.err.rfind(line, 0), 0u) << start.err;
    EXPECT_NE(start.err.find(c.why), std::string::npos) << start.err;
    EXPECT_EQ(std::count(start.err.begin(), start.err.end(), '\n'), 1) << start.err;
  }
}

// Killed refreshes leave their directories; the next start removes them, but only those of
// the user's under the names a refresh gives, and nothing a link leads to.
TEST_F(Launcher, WhatKilledRefreshesLeftIsRemovedByTheNextStart) {
  Start();
  ASSERT_TRUE(fs::exists(privateDir / "KALIDORO.EXE"));
  const fs::path outside = root / "outside";
  fs::create_directories(outside / "kept");
  for (const fs::path& dir : {privateDir / ".refresh.Ab12Cd", privateDir / ".refresh.Xy34Zw",
                              data / ".kalidoro.Qr56St", privateDir / ".refresh.longer-name"}) {
    fs::create_directories(dir / ".installed");
    std::ofstream(dir / "KALIDORO.EXE") << "a copy half made";
    if (Root()) OwnAll(dir, kNobody);
  }
  fs::create_directory_symlink(outside, privateDir / ".refresh.Li78Nk");
  if (Root()) {
    Own(privateDir / ".refresh.Li78Nk", kNobody);
    fs::create_directories(privateDir / ".refresh.Ot90Hr");  // another user's
  }
  const reliability::Ran start = Start();
  EXPECT_EQ(start.err.find("kalidoro:"), std::string::npos) << start.err;
  std::vector<std::string> expected = {".refresh.Li78Nk", ".refresh.longer-name"};
  if (Root()) expected.push_back(".refresh.Ot90Hr");
  std::vector<std::string> left = LeftBehind();
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(outside / "kept"));
}

// Interrupted as a terminal interrupts its job (Ctrl+C, a hangup) or as a stop of the
// session ends it, the refresh removes what it made; the private directory stays as it was,
// and the next start refreshes it.
TEST_F(Launcher, ARefreshInterruptedBySignalsLeavesNothingBehind) {
  Start();
  ASSERT_TRUE(fs::exists(privateDir / "KALIDORO.EXE"));
  HoldFirst("ln");
  for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(::strsignal(sig));
    fs::remove_all(gate / "first");
    fs::remove(gate / "waiting");
    Upgrade();
    const std::string before = e2e::ReadFile(privateDir / "KALIDORO.EXE");
    const pid_t launcher = StartInGroup();
    ASSERT_GT(launcher, 0);
    ASSERT_TRUE(Waiting());
    ASSERT_EQ(::kill(-launcher, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
    WaitForGroup(launcher);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    EXPECT_EQ(e2e::ReadFile(privateDir / "KALIDORO.EXE"), before);
  }
  Go();
  Start();
  EXPECT_EQ(e2e::ReadFile(privateDir / "KALIDORO.EXE"), e2e::ReadFile(installed / "KALIDORO.EXE"));
}

// The look the user saves while the refresh makes its files is the one the refreshed
// program has: the refresh takes what the user saved last, at its end.
TEST_F(Launcher, ASaveWhileTheRefreshMakesItsFilesIsCarriedOver) {
  Start();
  ASSERT_TRUE(fs::exists(privateDir / "DEMO.EXE"));
  ASSERT_EQ(Apply("[Ebene 1]\nTextfarbe = 0x4D\n", "DEMO.EXE").status, 0);
  Upgrade();
  HoldFirst("ln");
  const pid_t launcher = StartInGroup();
  ASSERT_TRUE(Waiting());
  const reliability::Ran saved = Apply("[Ebene 1]\nTextfarbe = 0x5E\n", "DEMO.EXE");
  EXPECT_EQ(saved.status, 0) << saved.err;
  Go();
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  const std::string refreshed = e2e::ReadFile(privateDir / "DEMO.EXE");
  EXPECT_TRUE(refreshed.ends_with("upgrade")) << "the refreshed program is the upgrade";
  EXPECT_EQ(e2e::BlockOf(refreshed)[18], '\x5E') << "the save made meanwhile is kept";
}

// A save that comes while the refresh puts its files in place waits for it, and then goes
// into the new program, not into the old one that the refresh replaces.
TEST_F(Launcher, ASaveWhileTheRefreshPutsItsFilesInPlaceWaitsAndIsKept) {
  Start();
  ASSERT_TRUE(fs::exists(privateDir / "DEMO.EXE"));
  Upgrade();
  HoldFirst("mv");
  const pid_t launcher = StartInGroup();
  ASSERT_TRUE(Waiting());
  std::ofstream(gate / "look") << "[Ebene 1]\nTextfarbe = 0x5E\n";
  const std::string line =
      AsUser() + Quote((installed / "KALIDORO.EXE").string()) + " --apply " +
      Quote((gate / "look").string()) + " " + Quote((privateDir / "DEMO.EXE").string()) + " 2>" +
      Quote((gate / "err").string()) + "; echo $? >" + Quote((gate / "status").string());
  std::thread save([&] { e2e::Shell(line); });
  // Long enough for a save that does not wait to have ended; one that waits is let go then.
  for (int i = 0; i < 200 && !fs::exists(gate / "status"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Go();
  save.join();
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  EXPECT_EQ(e2e::ReadLine(gate / "status"), "0") << e2e::ReadFile(gate / "err");
  const std::string refreshed = e2e::ReadFile(privateDir / "DEMO.EXE");
  EXPECT_TRUE(refreshed.ends_with("upgrade")) << "the refreshed program is the upgrade";
  EXPECT_EQ(e2e::BlockOf(refreshed)[18], '\x5E') << "the save is in the program that stays";
}

}  // namespace
