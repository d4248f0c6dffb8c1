#include "zebmenu/host/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "zebmenu/host/posix/internal/patched_copy.h"
#include "zebmenu/pc/dos.h"

namespace zeb::host {

namespace {

int DosError(int err) {
  switch (err) {
    case ENOENT:
      return -pc::kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return -pc::kErrPathNotFound;
    case ETXTBSY:
      return -pc::kErrSharingViolation;
    case EROFS:
      return -pc::kErrWriteProtected;
    case ENOSPC:
    case EDQUOT:
      return -pc::kErrDiskFull;
    case EFBIG:
      return -pc::kErrSizeLimit;
    case EMFILE:
    case ENFILE:
      return -pc::kErrTooManyOpenFiles;
    default:
      return -pc::kErrAccessDenied;
  }
}

// A save waits this long for another program's save to end; one that takes longer is stuck
// (stopped, say), and waiting for ever would hang this program with it.
constexpr auto kLockWait = std::chrono::seconds(10);

// Takes the lock (LOCK_SH or LOCK_EX) on fd, waiting until deadline at most. True once held,
// and where the file system keeps no such locks (a network file system may refuse them).
bool Hold(int fd, int lock, std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd, lock | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return true;
}

// The directory the open file stands in, as the kernel names it; empty when it has no name.
std::string DirectoryOf(int fd) {
  char opened[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(self.c_str(), opened, sizeof opened - 1);
  if (length <= 0 || opened[0] != '/') return {};
  const std::string path(opened, static_cast<std::size_t>(length));
  if (path.ends_with(" (deleted)")) return {};
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PosixFileSystem::PosixFileSystem() {
  ::signal(SIGXFSZ, SIG_IGN);
}

PosixFileSystem::~PosixFileSystem() {
  for (const auto& [file, dir] : lockedDirs_) ::close(dir);
  for (const int fd : open_) ::close(fd);
}

pc::FileKind PosixFileSystem::KindOf(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return pc::FileKind::Missing;
  if (S_ISREG(st.st_mode)) return pc::FileKind::Regular;
  if (S_ISDIR(st.st_mode)) return pc::FileKind::Directory;
  return pc::FileKind::Other;
}

std::vector<std::string> PosixFileSystem::List(const std::string& hostDir) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(hostDir.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

int PosixFileSystem::Open(const std::string& hostPath, pc::FileAccess access, bool create) {
  // Only regular files are files to DOS: a FIFO or a device must never block the program.
  const pc::FileKind kind = KindOf(hostPath);
  if (kind == pc::FileKind::Directory || kind == pc::FileKind::Other) {
    return -pc::kErrAccessDenied;
  }
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (access) {
    case pc::FileAccess::Read:
      flags |= O_RDONLY;
      break;
    case pc::FileAccess::Write:
      flags |= O_WRONLY;
      break;
    case pc::FileAccess::ReadWrite:
      flags |= O_RDWR;
      break;
  }
  // An existing file is opened where a link leads, as the user laid it out. A new one is
  // only ever made under the name itself: O_EXCL refuses a symbolic link, dangling or not,
  // so a link left in the directory never gets the program to create its target.
  int fd = ::open(hostPath.c_str(), flags);
  if (fd < 0 && errno == ENOENT && create) {
    fd = ::open(hostPath.c_str(), flags | O_CREAT | O_EXCL, 0644);
  }
  if (fd < 0) return DosError(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -pc::kErrAccessDenied;
  }
  open_.push_back(fd);
  return fd;
}

std::int64_t PosixFileSystem::Read(int handle, char* buffer, std::int64_t count) {
  if (std::find(open_.begin(), open_.end(), handle) == open_.end()) {
    return -pc::kErrInvalidHandle;
  }
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle, buffer + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO) return done > 0 ? done : -pc::kErrReadFault;
    if (n < 0) return done > 0 ? done : DosError(errno);
    if (n == 0) break;
    done += n;
  }
  return done;
}

std::int64_t PosixFileSystem::Write(int handle, const char* data, std::int64_t count) {
  if (std::find(open_.begin(), open_.end(), handle) == open_.end()) {
    return -pc::kErrInvalidHandle;
  }
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle, data + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO) return done > 0 ? done : -pc::kErrWriteFault;
    // A write cut short by the size limit says so: a short count alone means a full disk.
    if (n < 0 && errno == EFBIG) return -pc::kErrSizeLimit;
    if (n < 0) return done > 0 ? done : DosError(errno);
    done += n;
  }
  return done;
}

std::int64_t PosixFileSystem::Seek(int handle, std::int64_t offset) {
  if (std::find(open_.begin(), open_.end(), handle) == open_.end()) {
    return -pc::kErrInvalidHandle;
  }
  const off_t at = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
  return at < 0 ? DosError(errno) : static_cast<std::int64_t>(at);
}

std::int64_t PosixFileSystem::Size(int handle) {
  struct stat st {};
  if (std::find(open_.begin(), open_.end(), handle) == open_.end() || ::fstat(handle, &st) != 0) {
    return -pc::kErrInvalidHandle;
  }
  return static_cast<std::int64_t>(st.st_size);
}

void PosixFileSystem::Close(int handle) {
  const auto it = std::find(open_.begin(), open_.end(), handle);
  if (it == open_.end()) return;
  // The file first: its lock goes with it, then the directory's.
  ::close(handle);
  open_.erase(it);
  const auto dir = std::find_if(lockedDirs_.begin(), lockedDirs_.end(),
                                [handle](const auto& locked) { return locked.first == handle; });
  if (dir == lockedDirs_.end()) return;
  ::close(dir->second);
  lockedDirs_.erase(dir);
}

std::int64_t PosixFileSystem::DataFrom(int handle, std::int64_t offset) {
  if (!Owns(handle)) return offset;
  const off_t data = ::lseek(handle, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::max<std::int64_t>(data, offset);
  struct stat st {};
  if (errno == ENXIO && ::fstat(handle, &st) == 0)
    return std::max<std::int64_t>(st.st_size, offset);
  return offset;
}

int PosixFileSystem::Truncate(int handle, std::int64_t length) {
  if (!Owns(handle)) return -pc::kErrInvalidHandle;
  int result = 0;
  do {
    result = ::ftruncate(handle, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : DosError(errno);
}

int PosixFileSystem::ReplaceWithPatchedCopy(int handle, const std::string& hostPath,
                                            std::int64_t offset, const char* data,
                                            std::int64_t count) {
  if (!Owns(handle)) return -pc::kErrInvalidHandle;
  if (count < 0) return -pc::kErrAccessDenied;
  const CopyOutcome outcome = host::ReplaceWithPatchedCopy(
      handle, hostPath, offset, std::string_view(data, static_cast<std::size_t>(count)));
  switch (outcome.refusal) {
    case CopyRefusal::None:
      return 0;
    case CopyRefusal::Changed:
      return -pc::kErrDiskChanged;
    case CopyRefusal::OtherLinks:
      return -pc::kErrOtherLinks;
    case CopyRefusal::Errno:
      break;
  }
  return DosError(outcome.error);
}

bool PosixFileSystem::OpenedInDirectory(int handle, const std::string& hostDir) {
  struct stat st {};
  if (!Owns(handle) || ::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char opened[PATH_MAX];
  const std::string self = "/proc/self/fd/" + std::to_string(handle);
  const ssize_t length = ::readlink(self.c_str(), opened, sizeof opened - 1);
  if (length <= 0) return false;
  opened[length] = '\0';
  char* dir = ::realpath(hostDir.c_str(), nullptr);
  if (dir == nullptr) return false;
  std::string expected = dir;
  std::free(dir);
  if (expected != "/") expected += '/';
  const std::string_view path(opened, static_cast<std::size_t>(length));
  return path.starts_with(expected) && path.find('/', expected.size()) == std::string_view::npos;
}

std::string PosixFileSystem::Version(int handle) {
  struct stat st {};
  if (!Owns(handle) || ::fstat(handle, &st) != 0) return {};
  // Every write and every truncation moves the change time on.
  char text[128];
  std::snprintf(text, sizeof text, "%llu:%llu:%lld:%lld.%09ld",
                static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
  return text;
}

int PosixFileSystem::LockForSave(int handle, const std::string& hostPath) {
  if (!Owns(handle)) return -pc::kErrInvalidHandle;
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  // The directory before the file, in every save and in whatever locks the directory, so
  // that no two of them each wait for what the other holds.
  const bool dirHeld = std::any_of(lockedDirs_.begin(), lockedDirs_.end(),
                                   [handle](const auto& locked) { return locked.first == handle; });
  const std::string dirPath = DirectoryOf(handle);
  if (!dirHeld && !dirPath.empty()) {
    const int dir = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory this program may not read is one nothing of its own rearranges.
    if (dir >= 0) {
      if (!Hold(dir, LOCK_SH, deadline)) {
        ::close(dir);
        return -pc::kErrLockViolation;
      }
      lockedDirs_.emplace_back(handle, dir);
    }
  }
  if (!Hold(handle, LOCK_EX, deadline)) return -pc::kErrLockViolation;
  // A save that held the lock before may have put a new file in this one's place.
  struct stat opened {};
  struct stat named {};
  if (::fstat(handle, &opened) != 0 || ::stat(hostPath.c_str(), &named) != 0 ||
      opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
    return -pc::kErrDiskChanged;
  }
  return 0;
}

bool PosixFileSystem::Owns(int handle) const {
  return std::find(open_.begin(), open_.end(), handle) != open_.end();
}

}  // namespace zeb::host
