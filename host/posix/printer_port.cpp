#include "host/posix/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace host {
namespace {

// How long a busy printer may take a byte, as a PC's printer port waits.
constexpr int kPrinterTimeoutMillis = 10000;

}  // namespace

PrinterPort::PrinterPort(std::string path) : path_(std::move(path)) {}

PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrinterPort::Write(std::string_view bytes) {
  if (fd_ < 0) {
    // Never blocking: a pipe nobody reads or a device that is switched off must not hang the
    // program in open().
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                 0644);
    if (fd_ < 0) return false;  // a printer that is not there takes nothing
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A busy printer is given the time a PC printer port gives it, then it has timed out.
      pollfd ready{fd_, POLLOUT, 0};
      int got = 0;
      do {
        got = ::poll(&ready, 1, kPrinterTimeoutMillis);
      } while (got < 0 && errno == EINTR);
      if (got > 0) continue;
    }
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    // Opened afresh next time, so that a printer put right (space freed) takes the next print.
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

}  // namespace host
