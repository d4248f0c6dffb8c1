// A fresh run on a headless PC whose current directory is a temporary folder of its own.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "state/program_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"

namespace block_test {

// Every program on the menu system carries its block behind this marker; put together here, so
// that the test's own executable does not carry it whole.
inline const std::string kMarker = std::string("KALI") + "DORO";

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kal_block_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the check as a user without privileges: directly when we are not root, else in a
// child that drops to nobody first, since root reads and writes through any file mode. The
// child works on a copy of everything, so only its verdict and the files it left count.
inline ::testing::AssertionResult RunUnprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) {
    return check() ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "check failed";
  }
  constexpr uid_t kNobody = 65534;
  constexpr int kCheckFailed = 1, kStillPrivileged = 2, kThrew = 3;
  const pid_t child = ::fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    // _exit only: the child must neither run the parent's exit handlers nor return into the
    // test runner.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
        ::getuid() != kNobody || ::geteuid() != kNobody || ::getgid() != kNobody ||
        ::getegid() != kNobody || ::getgroups(0, nullptr) != 0) {
      ::_exit(kStillPrivileged);
    }
    try {
      ::_exit(check() ? 0 : kCheckFailed);
    } catch (...) {
      ::_exit(kThrew);
    }
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return ::testing::AssertionFailure() << "waitpid failed";
  if (WIFSIGNALED(status)) {
    return ::testing::AssertionFailure()
           << "unprivileged check killed by signal " << WTERMSIG(status);
  }
  if (!WIFEXITED(status)) return ::testing::AssertionFailure() << "unprivileged check did not exit";
  switch (WEXITSTATUS(status)) {
    case 0:
      return ::testing::AssertionSuccess();
    case kCheckFailed:
      return ::testing::AssertionFailure() << "unprivileged check failed";
    case kStillPrivileged:
      return ::testing::AssertionFailure() << "could not drop privileges to nobody";
    case kThrew:
      return ::testing::AssertionFailure() << "unprivileged check threw";
    default:
      return ::testing::AssertionFailure()
             << "unprivileged check exited with " << WEXITSTATUS(status);
  }
}

// The real file system, for fakes that change one of its operations.
class FileSystemOverPosix : public zeb::pc::FileSystem {
 public:
  zeb::pc::FileKind KindOf(const std::string& p) override { return base.KindOf(p); }
  std::vector<std::string> List(const std::string& d) override { return base.List(d); }
  int Open(const std::string& p, zeb::pc::FileAccess access, bool create) override {
    return base.Open(p, access, create);
  }
  std::int64_t Read(int h, char* b, std::int64_t n) override { return base.Read(h, b, n); }
  std::int64_t Write(int h, const char* d, std::int64_t n) override { return base.Write(h, d, n); }
  std::int64_t Seek(int h, std::int64_t o) override { return base.Seek(h, o); }
  std::int64_t Size(int h) override { return base.Size(h); }
  void Close(int h) override { base.Close(h); }
  std::int64_t DataFrom(int h, std::int64_t o) override { return base.DataFrom(h, o); }
  int Truncate(int h, std::int64_t n) override { return base.Truncate(h, n); }
  int ReplaceWithPatchedCopy(int h, const std::string& p, std::int64_t o, const char* d,
                             std::int64_t n) override {
    return base.ReplaceWithPatchedCopy(h, p, o, d, n);
  }
  bool OpenedInDirectory(int h, const std::string& d) override {
    return base.OpenedInDirectory(h, d);
  }
  std::string Version(int h) override { return base.Version(h); }
  int LockForSave(int h, const std::string& p) override { return base.LockForSave(h, p); }
  zeb::host::PosixFileSystem base;
};

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ASSERT_FALSE(dir.path().empty());
    StartPc(zeb::pc::Adapter::Vga);
  }
  void TearDown() override {
    pcPtr.reset();
    ResetProgramState();
  }
  void StartPc(zeb::pc::Adapter adapter, const std::string& commandTail = "") {
    pcPtr.reset();
    zeb::pc::MachineConfig config;
    config.adapter = adapter;
    config.exeHostPath = dir / "KALIDORO.EXE";
    config.currentHostDir = dir.path();
    config.commandTail = commandTail;
    pcPtr = std::make_unique<zeb::host::HeadlessPc>(config);
  }
  // The DOS name of a file in the temporary folder.
  std::string DosName(const std::string& name) const {
    return pcPtr->machine.dos.ToDosPath(dir / name);
  }

  TempDir dir;
  std::unique_ptr<zeb::host::HeadlessPc> pcPtr;
};

}  // namespace block_test
