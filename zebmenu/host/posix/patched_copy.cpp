#include "zebmenu/host/posix/internal/patched_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zeb::host {
namespace {

// A descriptor closed on every way out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// The copy's name while it has one: ".NAME.kal-copy-PID-RANDOM" beside the file, and the old
// file's while it stands aside (where the file system cannot exchange two names in one step):
// ".NAME.kal-old-PID-RANDOM". The process number tells a later run whether the one that made
// it still runs.
constexpr std::string_view kCopyTag = ".kal-copy-";
constexpr std::string_view kAsideTag = ".kal-old-";

std::string Prefix(const std::string& base, std::string_view tag) {
  return "." + base + std::string(tag);
}

// Names in the directory open as dir that begin with prefix.
std::vector<std::string> NamesStartingWith(int dir, const std::string& prefix) {
  std::vector<std::string> names;
  const int own = ::dup(dir);
  DIR* list = own < 0 ? nullptr : ::fdopendir(own);
  if (list == nullptr) {
    if (own >= 0) ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(list)) {
    if (std::string_view(entry->d_name).starts_with(prefix)) names.emplace_back(entry->d_name);
  }
  ::closedir(list);
  return names;
}

std::string TaggedName(const std::string& base, std::string_view tag) {
  unsigned int random = 0;
  if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    random = static_cast<unsigned int>(::getpid()) * 2654435761u;
  }
  char tail[32];
  std::snprintf(tail, sizeof tail, "%ld-%08x", static_cast<long>(::getpid()), random);
  return Prefix(base, tag) + tail;
}

// Names with tag that an earlier run of this program left when it was killed: ours (same
// owner), regular files, made by a process that no longer runs.
std::vector<std::string> StaleNames(int dir, const std::string& base, std::string_view tag) {
  std::vector<std::string> stale;
  const std::string prefix = Prefix(base, tag);
  for (const std::string& name : NamesStartingWith(dir, prefix)) {
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (end == nullptr || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid()) {
      continue;
    }
    stale.push_back(name);
  }
  return stale;
}

// What an earlier run killed during its save left: copies go; an old file it had set aside
// goes back to its name when nothing took that name since, else it goes too.
void RemoveStaleCopies(int dir, const std::string& base) {
  for (const std::string& name : StaleNames(dir, base, kCopyTag)) ::unlinkat(dir, name.c_str(), 0);
  for (const std::string& name : StaleNames(dir, base, kAsideTag)) {
    if (::linkat(dir, name.c_str(), dir, base.c_str(), 0) == 0 || errno == EEXIST) {
      ::unlinkat(dir, name.c_str(), 0);
    }
  }
}

bool WriteAll(int fd, const char* data, std::size_t count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, data, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    count -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// The copy goes in steps of this many bytes, each sent on its way to the disk as soon as it
// is made: the disk writes the copy while the rest is being made, so the final fsync waits
// for the last step, not for the whole file.
constexpr off_t kWriteBackStep = off_t{16} << 20;

// Starts writing back what was just copied; the final fsync still waits for it and reports
// any failure, so a refusal here costs time at most.
void StartWriteBack(int out, off_t from, off_t count) {
  ::sync_file_range(out, from, count, SYNC_FILE_RANGE_WRITE);
}

// Bytes from..to of in into out at the same offsets, in the kernel where it can.
bool CopyRange(int in, int out, off_t from, off_t to) {
  bool kernel = true;
  std::vector<char> buffer;
  while (from < to) {
    const auto want = static_cast<std::size_t>(std::min(to - from, kWriteBackStep));
    if (kernel) {
      loff_t inAt = from;
      loff_t outAt = from;
      const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, want, 0);
      if (n > 0) {
        StartWriteBack(out, from, n);
        from += n;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return false;
      }
      kernel = false;  // this pair of files needs the copy through memory
    }
    if (buffer.empty()) buffer.resize(std::size_t{1} << 20);
    const ssize_t n = ::pread(in, buffer.data(), std::min(want, buffer.size()), from);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the file is shorter than it was a moment ago
      return false;
    }
    if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n), from)) return false;
    StartWriteBack(out, from, n);
    from += n;
  }
  return true;
}

// The whole of in (length bytes) into the empty out: a clone where the file system shares
// the blocks, else each data extent copied, the holes between them left unwritten.
bool CopyContents(int in, int out, off_t length) {
  if (::ioctl(out, FICLONE, in) == 0) return true;
  off_t at = 0;
  while (at < length) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    if (data < 0) data = at;                // no extents to ask for: copy it all
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0 || hole > length) hole = length;
    if (!CopyRange(in, out, data, hole)) return false;
    at = hole;
  }
  return ::ftruncate(out, length) == 0;  // a hole at the end still counts in the length
}

// Every extended attribute in out as in in: file capabilities, access lists and the rest. An
// attribute that cannot be set fails the copy rather than leaving it without.
bool CopyAttributes(int in, int out) {
  ssize_t size = ::flistxattr(in, nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<std::size_t>(size) + 1);
  size = ::flistxattr(in, names.data(), names.size());
  if (size < 0) return false;
  std::vector<char> value;
  for (ssize_t at = 0; at < size;) {
    const char* name = names.data() + at;
    at += static_cast<ssize_t>(std::char_traits<char>::length(name)) + 1;
    const ssize_t length = ::fgetxattr(in, name, nullptr, 0);
    if (length < 0) return false;
    value.resize(static_cast<std::size_t>(length) + 1);
    const ssize_t got = ::fgetxattr(in, name, value.data(), value.size());
    if (got < 0 || ::fsetxattr(out, name, value.data(), static_cast<std::size_t>(got), 0) != 0) {
      return false;
    }
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

CopyOutcome Failure() {
  return CopyOutcome{CopyRefusal::Errno, errno};
}

// The real name of the file path leads to, in target; a refusal unless that is the file open
// as source (st) and it has no other names. The file itself is replaced, not a symbolic link
// that leads to it, so that the link still leads to the changed file.
std::optional<CopyOutcome> ResolveTarget(const std::string& path, const struct stat& st,
                                         std::string& target) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return errno == ENOENT ? CopyOutcome{CopyRefusal::Changed, 0} : Failure();
  }
  target = resolved;
  std::free(resolved);
  struct stat now {};
  if (::stat(target.c_str(), &now) != 0 || !SameFile(now, st)) {
    return CopyOutcome{CopyRefusal::Changed, 0};
  }
  if (st.st_nlink > 1) return CopyOutcome{CopyRefusal::OtherLinks, 0};
  return std::nullopt;
}

// The copy while it is made, in the directory open as dir beside the file named base.
struct Copy {
  Copy(int directory, std::string fileName)
      : dir(directory), base(std::move(fileName)), name(TaggedName(base, kCopyTag)) {}

  // Removes the copy if it has a name by now.
  void Remove() const {
    if (named) ::unlinkat(dir, name.c_str(), 0);
  }

  int dir;
  std::string base;
  std::string name;  // the copy's name once named
  Fd out;
  bool named = false;
};

// Unnamed until it is complete, where the file system offers that: nothing of it outlives a
// program killed meanwhile. False with errno set when neither kind can be made.
bool OpenCopy(Copy& copy) {
  copy.out.reset(::openat(copy.dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (copy.out.get() >= 0) return true;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  copy.out.reset(
      ::openat(copy.dir, copy.name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
  copy.named = copy.out.get() >= 0;
  return copy.named;
}

// The file's contents with patch written from offset, its owner, mode and attributes, all on
// the disk. The owner first: changing it clears the set-user-ID and set-group-ID bits and the
// file capabilities, which the mode and the attributes then put back.
bool FillCopy(int source, int out, const struct stat& st, std::int64_t offset,
              std::string_view patch) {
  return CopyContents(source, out, st.st_size) &&
         WriteAll(out, patch.data(), patch.size(), static_cast<off_t>(offset)) &&
         ::fchown(out, st.st_uid, st.st_gid) == 0 && ::fchmod(out, st.st_mode & 07777) == 0 &&
         CopyAttributes(source, out) && ::fsync(out) == 0;
}

// Gives an unnamed copy its name beside the file. False with errno set on failure.
bool NameCopy(Copy& copy) {
  if (copy.named) return true;
  const std::string self = "/proc/self/fd/" + std::to_string(copy.out.get());
  if (::linkat(AT_FDCWD, self.c_str(), copy.dir, copy.name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      ::linkat(copy.out.get(), "", copy.dir, copy.name.c_str(), AT_EMPTY_PATH) != 0) {
    return false;
  }
  copy.named = true;
  return true;
}

// Whether name in dir is the file st describes.
bool NameIs(int dir, const std::string& name, const struct stat& st) {
  struct stat now {};
  return ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, st);
}

// Where the file system cannot exchange two names: the file is set aside under a name of its
// own, which is one step whatever lies there; only the file that was read goes on, and the
// copy takes the free name without replacing anything (a link fails where a name exists).
// Between the two the name is free for a moment, which a program started then would meet;
// the old file stays set aside until then, and a run killed meanwhile has it put back by the
// next (see RemoveStaleCopies).
CopyOutcome PutInPlaceStepwise(Copy& copy, const struct stat& st) {
  const std::string aside = TaggedName(copy.base, kAsideTag);
  if (::renameat(copy.dir, copy.base.c_str(), copy.dir, aside.c_str()) != 0) {
    return errno == ENOENT ? CopyOutcome{CopyRefusal::Changed, 0} : Failure();
  }
  if (!NameIs(copy.dir, aside, st)) {
    // Another file was put there meanwhile: it goes back, unless a newer one came since.
    if (::linkat(copy.dir, aside.c_str(), copy.dir, copy.base.c_str(), 0) == 0 || errno == EEXIST) {
      ::unlinkat(copy.dir, aside.c_str(), 0);
    } else {
      ::renameat(copy.dir, aside.c_str(), copy.dir, copy.base.c_str());
    }
    return {CopyRefusal::Changed, 0};
  }
  if (::linkat(copy.dir, copy.name.c_str(), copy.dir, copy.base.c_str(), 0) != 0) {
    const CopyOutcome failed = errno == EEXIST ? CopyOutcome{CopyRefusal::Changed, 0} : Failure();
    // A file put there meanwhile stays, and the old one is not needed any more; with the
    // name still free, the old file goes back.
    if (::linkat(copy.dir, aside.c_str(), copy.dir, copy.base.c_str(), 0) == 0 || errno == EEXIST) {
      ::unlinkat(copy.dir, aside.c_str(), 0);
    }
    return failed;
  }
  ::unlinkat(copy.dir, aside.c_str(), 0);
  copy.Remove();  // its other name now stands in the file's place
  return {};
}

// Puts the complete copy in the file's place, but only over the very file it was made from
// (st): the two names are exchanged in one step, and what came out under the copy's name
// must be that file. Anything else was put there meanwhile (a build, an upgrade): it is
// exchanged back, and stays.
CopyOutcome PutInPlace(Copy& copy, const struct stat& st) {
  if (!NameCopy(copy)) return Failure();
  if (::renameat2(copy.dir, copy.name.c_str(), copy.dir, copy.base.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno == ENOENT) return {CopyRefusal::Changed, 0};  // the file is gone
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
      return PutInPlaceStepwise(copy, st);
    }
    return Failure();
  }
  if (NameIs(copy.dir, copy.name, st)) {
    copy.Remove();  // the old file, which the running program keeps as long as it runs
    return {};
  }
  if (::renameat2(copy.dir, copy.name.c_str(), copy.dir, copy.base.c_str(), RENAME_EXCHANGE) != 0) {
    // The name was taken away meanwhile as well: the file put there goes back to it if it
    // is free, and is never removed.
    ::renameat2(copy.dir, copy.name.c_str(), copy.dir, copy.base.c_str(), RENAME_NOREPLACE);
    copy.named = false;
  }
  return {CopyRefusal::Changed, 0};
}

// The failure that errno holds, after the copy is removed.
CopyOutcome FailureRemoving(const Copy& copy) {
  const CopyOutcome failed = Failure();
  copy.Remove();
  return failed;
}

}  // namespace

CopyOutcome ReplaceWithPatchedCopy(int source, const std::string& path, std::int64_t offset,
                                   std::string_view patch) {
  struct stat st {};
  if (::fstat(source, &st) != 0) return Failure();
  if (!S_ISREG(st.st_mode) || offset < 0 || offset > st.st_size)
    return {CopyRefusal::Errno, EINVAL};
  std::string target;
  if (const std::optional<CopyOutcome> refusal = ResolveTarget(path, st, target)) return *refusal;

  // The copy is made beside the file, so that the exchange that puts it in place is one step
  // on one file system: the old file or the new one is there, never half of either.
  const std::size_t slash = target.rfind('/');
  const std::string dirPath = slash == 0 ? "/" : target.substr(0, slash);
  const std::string base = target.substr(slash + 1);
  const Fd dir(::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failure();
  RemoveStaleCopies(dir.get(), base);

  Copy copy(dir.get(), base);
  if (!OpenCopy(copy)) return Failure();
  if (!FillCopy(source, copy.out.get(), st, offset, patch)) return FailureRemoving(copy);
  // Replaced while the copy was made: the new file is not ours to overwrite.
  if (!NameIs(dir.get(), base, st)) {
    copy.Remove();
    return {CopyRefusal::Changed, 0};
  }
  const CopyOutcome outcome = PutInPlace(copy, st);
  if (outcome.refusal != CopyRefusal::None) {
    copy.Remove();
    return outcome;
  }
  ::fsync(dir.get());  // the new name survives a crash too
  return {};
}

}  // namespace zeb::host
