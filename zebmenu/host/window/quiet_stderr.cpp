/*
 * Points standard error at /dev/null while a QuietStderr lives; the constructor keeps a duplicate
 * of the old descriptor in saved_, and the destructor restores it unless saved_ is negative.
 */
#include "zebmenu/host/window/internal/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zeb::host::window {

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;  // then the complaints show: nothing worse
  // The duplicate gets number 3 or higher, so it never takes the place of a closed standard
  // stream.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace zeb::host::window
