// Saving onto a full file system: a small tmpfs of the test's own (in a mount namespace, with
// a user namespace where the test does not run as root), filled up before the save. The save
// says so in the warning box, and the target keeps its length and every byte, with nothing
// left beside it: a block that runs past the file's end, and a running target whose copy
// finds no room.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/block/running_copy.h"
#include "tests/reliability/probe_run.h"
#include "tests/reliability/save_outcome.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using pc::keys::kEnter;
using reliability::Entries;
using reliability::ProbeRun;
using reliability::ReadBytes;
using reliability::Warning;
using reliability::WriteBytes;

const std::string kMarker = std::string("KALI") + "DORO";
constexpr int kNoNamespace = 77;

bool WriteProc(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// Runs check in a child that has a tmpfs of size bytes at mountPoint, seen by it alone. The
// child's status: 0 the check held, 1 it did not, kNoNamespace where none can be made here.
int WithSmallFileSystem(const fs::path& mountPoint, std::size_t size,
                        const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid == 0) {
      if (::unshare(CLONE_NEWNS) != 0) ::_exit(kNoNamespace);
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
               !WriteProc("/proc/self/setgroups", "deny") ||
               !WriteProc("/proc/self/uid_map",
                          std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
               !WriteProc("/proc/self/gid_map",
                          std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      ::_exit(kNoNamespace);
    }
    const std::string options = "size=" + std::to_string(size) + ",mode=0755";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kal-full", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      ::_exit(kNoNamespace);
    }
    bool ok = false;
    try {
      ok = check();
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

// Writes a file until the file system takes no byte more.
void FillUp(const fs::path& dir) {
  const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const std::string page(4096, 'f');
  while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) {
  }
  while (::write(fd, page.data(), 1) == 1) {
  }
  ::close(fd);
}

bool Report(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "%s\n", what.c_str());
  return ok;
}

TEST(FullFileSystem, ASaveOntoAFullFileSystemSaysSoAndLeavesTheFileAsItWas) {
  const std::string full = "Nicht gespeichert: [P.EXE] liegt auf vollem Datentr\x84ger.";
  struct Case {
    const char* what;
    bool running;
  };
  for (const Case& c :
       {Case{"a block that runs past the end", false}, Case{"a running target", true}}) {
    SCOPED_TRACE(c.what);
    ProbeRun run;
    const fs::path mount = run.dir() / "VOLL";
    fs::create_directory(mount);
    const fs::path target = mount / "P.EXE";
    const int status = WithSmallFileSystem(mount, std::size_t{256} << 10, [&] {
      // A block cut short 30 bytes before the end, in the middle of a page: a save would
      // take the file to the page's end before the disk is found full.
      const std::string original =
          "MZ" + std::string(8148, '\x90') + kMarker + std::string(22, '@');
      std::unique_ptr<RunningCopy> running;
      if (c.running) {
        running = std::make_unique<RunningCopy>(target.string(), 0755, original);
        if (!Report(running->Busy(), "the target runs")) return false;
      } else {
        WriteBytes(target, original);
      }
      const std::string before = ReadBytes(target);
      FillUp(mount);
      std::string warning;
      run.host().Type("is").Type("VOLL\\P").Key(kEnter);
      run.host().Then([&warning] { warning = Warning(); });
      run.Start();
      return Report(warning == full, "warning: " + warning) &&
             Report(ReadBytes(target) == before, "the file changed") &&
             Report(Entries(mount) == std::vector<std::string>{"P.EXE", "filler"},
                    "something was left beside it") &&
             Report(!running || running->Alive(), "the target still runs");
    });
    if (status == kNoNamespace) GTEST_SKIP() << "no mount namespace for a small file system";
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
