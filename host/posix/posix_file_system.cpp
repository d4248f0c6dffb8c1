#include "host/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace host {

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
    default:
      return -pc::kErrAccessDenied;
  }
}

bool WriteAll(int fd, const char* data, std::size_t count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, data, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// The whole of in (length bytes) into out, from the start.
bool CopyAll(int in, int out, off_t length) {
  std::vector<char> buffer(std::size_t{1} << 20);
  off_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(in, buffer.data(), buffer.size(), done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n), done)) return false;
    done += n;
  }
  return true;
}

}  // namespace

PosixFileSystem::~PosixFileSystem() {
  for (const int fd : open_) ::close(fd);
}

pc::FileKind PosixFileSystem::KindOf(const std::string& hostPath) {
  struct stat st {};
  // stat follows symbolic links: a link to a regular file counts as Regular, a dangling one as
  // Missing. Every other failure, such as a directory that may not be searched, is Missing too.
  if (::stat(hostPath.c_str(), &st) != 0) return pc::FileKind::Missing;
  if (S_ISREG(st.st_mode)) return pc::FileKind::Regular;
  if (S_ISDIR(st.st_mode)) return pc::FileKind::Directory;
  return pc::FileKind::Other;
}

std::vector<std::string> PosixFileSystem::List(const std::string& hostDir) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(hostDir.c_str());
  // A directory that cannot be opened gives the same empty list as one without entries.
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // readdir promises no order; sorting by byte value makes listings repeatable, with "B" before
  // "a".
  std::sort(names.begin(), names.end());
  return names;
}

int PosixFileSystem::Open(const std::string& hostPath, pc::FileAccess access, bool create) {
  // Only regular files are files to DOS: a FIFO or a device must never block the program.
  const pc::FileKind kind = KindOf(hostPath);
  if (kind == pc::FileKind::Directory || kind == pc::FileKind::Other) {
    return -pc::kErrAccessDenied;
  }
  // O_NONBLOCK still matters after the check above: the name could become a FIFO in between, and
  // opening that could wait for a peer.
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
  // Creation is tried only when the name was not found. If another process makes the file between
  // the two opens, O_EXCL fails with EEXIST, which DosError turns into access denied.
  if (fd < 0 && errno == ENOENT && create) {
    fd = ::open(hostPath.c_str(), flags | O_CREAT | O_EXCL, 0644);
  }
  if (fd < 0) return DosError(errno);
  struct stat st {};
  // KindOf looked at the name, this looks at the file really opened, which may be a different one
  // by now.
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
  // One read may return less than asked for, so it repeats until count is reached or the file
  // ends: with count 100 and 60 bytes left, the reads give 60, then 0, and the result is 60.
  while (done < count) {
    const ssize_t n = ::read(handle, buffer + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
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
    // Bytes already written are reported before the error: if the disk fills after 300 of 512
    // bytes, the result is 300, and the caller must compare it with count.
    if (n < 0) return done > 0 ? done : DosError(errno);
    done += n;
  }
  return done;
}

std::int64_t PosixFileSystem::Seek(int handle, std::int64_t offset) {
  if (std::find(open_.begin(), open_.end(), handle) == open_.end()) {
    return -pc::kErrInvalidHandle;
  }
  // The offset counts from the start and may lie past the end; the file grows only when something
  // is written there.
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
  // Ignoring an unknown handle keeps a second Close from closing a descriptor whose number the
  // process has since reused.
  if (it == open_.end()) return;
  ::close(handle);
  open_.erase(it);
}

int PosixFileSystem::ReplaceWithPatchedCopy(const std::string& hostPath, std::int64_t offset,
                                            const char* data, std::int64_t count) {
  // The file itself is replaced, not a symbolic link that leads to it, so that the link
  // still leads to the changed file.
  char* resolved = ::realpath(hostPath.c_str(), nullptr);
  if (resolved == nullptr) return DosError(errno);
  const std::string target = resolved;
  std::free(resolved);

  const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (in < 0) return DosError(errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || offset < 0 || offset > st.st_size ||
      count < 0) {
    ::close(in);
    return -pc::kErrAccessDenied;
  }
  // The copy is made beside the file, so that the rename that puts it in place is one step
  // on one file system: the old file or the new one is there, never half of either.
  const std::size_t slash = target.rfind('/');
  std::string copy = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
  const int out = ::mkostemp(copy.data(), O_CLOEXEC);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return DosError(error);
  }
  // The owner first: changing it clears the set-user-ID and set-group-ID bits, which the
  // mode then puts back.
  bool ok = CopyAll(in, out, st.st_size) &&
            WriteAll(out, data, static_cast<std::size_t>(count), static_cast<off_t>(offset)) &&
            ::fchown(out, st.st_uid, st.st_gid) == 0 && ::fchmod(out, st.st_mode & 07777) == 0 &&
            ::fsync(out) == 0;
  int error = errno;
  ::close(in);
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(copy.c_str(), target.c_str()) == 0) return 0;
  if (ok) error = errno;
  ::unlink(copy.c_str());
  return DosError(error);
}

}  // namespace host
