#include "zebmenu/host/posix/internal/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace zeb::host {
namespace {

std::int64_t NowMicros() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

PrinterPort::PrinterPort(PrinterChoice choice) : choice_(std::move(choice)) {}

PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrinterPort::Open() {
  // Never blocking: a pipe nobody reads or a device that is switched off must not hang the
  // program in open().
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (choice_.defaultFile) flags |= O_NOFOLLOW;
  fd_ = ::open(choice_.path.c_str(), flags, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  if (choice_.defaultFile &&
      (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
    // Another user's file, a FIFO or a device under the default name was laid out by
    // someone else: the document does not go there.
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

std::int64_t PrinterPort::Write(std::string_view bytes, std::int64_t waitMicros) {
  if (fd_ < 0 && !Open()) return -1;  // a printer that is not there takes nothing
  const std::int64_t deadline = NowMicros() + std::max<std::int64_t>(waitMicros, 0);
  std::int64_t taken = 0;
  while (taken < static_cast<std::int64_t>(bytes.size())) {
    const ssize_t n =
        ::write(fd_, bytes.data() + taken, bytes.size() - static_cast<std::size_t>(taken));
    if (n > 0) {
      taken += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A busy printer: waited for until the time given is up, then what it took so far.
      const std::int64_t left = deadline - NowMicros();
      if (left <= 0) return taken;
      pollfd ready{fd_, POLLOUT, 0};
      const int got = ::poll(&ready, 1, static_cast<int>((left + 999) / 1000));
      if (got >= 0 || errno == EINTR) continue;
    }
    // Opened afresh next time, so that a printer put right (space freed) takes the next print.
    ::close(fd_);
    fd_ = -1;
    return -1;
  }
  return taken;
}

}  // namespace zeb::host
