#include "zebmenu/host/posix/internal/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace zeb::host {
namespace {

using pc::PrinterFault;

// A command that has not ended this long after it was told to is killed.
constexpr std::int64_t kCommandGraceMicros = 20000;
// While a command's input is full, whether it is still there is looked at this often.
constexpr std::int64_t kCommandLookMicros = 10000;

std::int64_t NowMicros() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SleepMicros(std::int64_t micros) {
  const timespec pause{static_cast<time_t>(micros / 1000000),
                       static_cast<long>(micros % 1000000) * 1000};
  ::nanosleep(&pause, nullptr);
}

PrinterFault FaultOf(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return PrinterFault::NoDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return PrinterFault::ReadOnly;
    case EISDIR:
      return PrinterFault::IsDirectory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return PrinterFault::Full;
    case EPIPE:
      return PrinterFault::NoReader;
    case ENXIO:
    case ENODEV:
    case EBUSY:
      return PrinterFault::Offline;
    default:
      return PrinterFault::Broken;
  }
}

// A reader that went away gives EPIPE, not a signal that ends the program: the signal a
// failing write raises is kept blocked for this thread and taken back before it is let go.
ssize_t WriteWithoutSigpipe(int fd, const char* bytes, std::size_t count) {
  sigset_t pipeSignal;
  ::sigemptyset(&pipeSignal);
  ::sigaddset(&pipeSignal, SIGPIPE);
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  const ssize_t n = ::write(fd, bytes, count);
  const int err = errno;
  if (n < 0 && err == EPIPE && ::sigismember(&before, SIGPIPE) == 0) {
    const timespec none{};
    while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = err;
  return n;
}

std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The last part of the path that names something: "/dev/lp0" is "lp0", "/tmp/" is "tmp".
std::string WithoutDirectories(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

}  // namespace

PrinterChoice::PrinterChoice(std::string where, bool isDefault) : defaultFile(isDefault) {
  if (!isDefault && where.starts_with('|')) {
    command = Trimmed(where.substr(1));
  } else {
    path = std::move(where);
  }
}

PrinterPort::PrinterPort(PrinterChoice choice)
    : choice_(std::move(choice)),
      name_(choice_.command.empty() ? WithoutDirectories(choice_.path) : choice_.command) {}

PrinterPort::~PrinterPort() {
  Drop();
}

pc::PrintOutcome PrinterPort::LastPrint() const {
  return pc::PrintOutcome{name_, intoFile_, fault_, faultStatus_};
}

bool PrinterPort::Fail(PrinterFault fault) {
  fault_ = fault;
  faultStatus_ = fault == PrinterFault::CommandFailed ? commandStatus_ : 0;
  Drop();
  return false;
}

bool PrinterPort::Open() {
  fault_ = PrinterFault::None;
  faultStatus_ = 0;
  intoFile_ = false;
  return choice_.path.empty() ? StartCommand() : OpenFile();
}

bool PrinterPort::OpenFile() {
  // Never blocking: a pipe nobody reads or a device that is switched off must not hang the
  // program in open().
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (choice_.defaultFile) flags |= O_NOFOLLOW;
  fd_ = ::open(choice_.path.c_str(), flags, 0644);
  if (fd_ < 0) {
    const int err = errno;
    struct stat st {};
    if (err == ENXIO && ::stat(choice_.path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
      return Fail(PrinterFault::NoReader);  // nobody has the pipe open for reading
    }
    if (err == ELOOP && choice_.defaultFile) return Fail(PrinterFault::NotOwn);  // a link
    return Fail(FaultOf(err));
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return Fail(FaultOf(errno));
  if (choice_.defaultFile && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
    // Another user's file, a FIFO or a device under the default name was laid out by
    // someone else: the document does not go there.
    return Fail(PrinterFault::NotOwn);
  }
  intoFile_ = S_ISREG(st.st_mode);
  return true;
}

bool PrinterPort::StartCommand() {
  if (choice_.command.empty()) return Fail(PrinterFault::NoCommand);
  // The command's status is this program's to collect, whatever its parent left set.
  struct sigaction child {};
  if (::sigaction(SIGCHLD, nullptr, &child) == 0 && (child.sa_flags & SA_SIGINFO) == 0 &&
      child.sa_handler == SIG_IGN) {
    child.sa_handler = SIG_DFL;
    ::sigaction(SIGCHLD, &child, nullptr);
  }
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return Fail(PrinterFault::NoCommand);

  // The command reads the print and nothing else: its output would land on the program's
  // screen, and in a session of its own it can neither read the terminal nor get its keys.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Signals as a shell gives them to a command it starts, not as this program has them.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t none;
  ::sigemptyset(&none);
  sigset_t all;
  ::sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  std::string shell = "sh";
  std::string option = "-c";
  std::string command = choice_.command;
  char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return Fail(PrinterFault::NoCommand);
  }
  command_ = pid;
  commandStatus_ = 0;
  commandInput_ = pipeFds[0];
  fd_ = pipeFds[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool PrinterPort::CommandDone() {
  if (command_ < 0) return true;
  int status = 0;
  pid_t got = 0;
  while ((got = ::waitpid(command_, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (got == 0) return false;
  if (got == command_) {
    commandStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  command_ = -1;
  return true;
}

bool PrinterPort::CommandSucceeded() {
  // The shell's own status for a command it could not find or run.
  if (commandStatus_ == 126 || commandStatus_ == 127) return Fail(PrinterFault::NoCommand);
  if (commandStatus_ != 0) return Fail(PrinterFault::CommandFailed);
  int unread = 0;
  if (::ioctl(commandInput_, FIONREAD, &unread) == 0 && unread > 0) {
    return Fail(PrinterFault::CommandEnded);
  }
  return true;
}

std::int64_t PrinterPort::Write(std::string_view bytes, std::int64_t waitMicros) {
  if (fd_ < 0 && !Open()) return -1;  // a printer that is not there takes nothing
  const std::int64_t deadline = NowMicros() + std::max<std::int64_t>(waitMicros, 0);
  std::int64_t taken = 0;
  while (taken < static_cast<std::int64_t>(bytes.size())) {
    const ssize_t n = WriteWithoutSigpipe(fd_, bytes.data() + taken,
                                          bytes.size() - static_cast<std::size_t>(taken));
    if (n > 0) {
      taken += n;
      continue;
    }
    int err = n < 0 ? errno : EIO;
    if (err == EINTR) continue;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      // A command that is gone while its input is full read only part of the print.
      if (command_ >= 0 && CommandDone()) {
        if (CommandSucceeded()) Fail(PrinterFault::CommandEnded);
        return -1;
      }
      // A busy printer: waited for until the time given is up, then what it took so far.
      const std::int64_t left = deadline - NowMicros();
      if (left <= 0) return taken;
      const std::int64_t wait = command_ >= 0 ? std::min(left, kCommandLookMicros) : left;
      pollfd ready{fd_, POLLOUT, 0};
      const int got = ::poll(&ready, 1, static_cast<int>((wait + 999) / 1000));
      if (got >= 0 || errno == EINTR) continue;
      err = errno;
    }
    Fail(FaultOf(err));
    return -1;
  }
  return taken;
}

int PrinterPort::End(std::int64_t waitMicros) {
  if (command_ < 0 && commandInput_ < 0) {
    if (fd_ < 0) return fault_ == PrinterFault::None ? 1 : -1;
    // Some file systems say only now that the data could not be written.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
      Fail(FaultOf(errno));
      return -1;
    }
    return 1;
  }
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));  // the end of the command's input
  const std::int64_t deadline = NowMicros() + std::max<std::int64_t>(waitMicros, 0);
  while (!CommandDone()) {
    const std::int64_t left = deadline - NowMicros();
    if (left <= 0) return 0;
    SleepMicros(std::min<std::int64_t>(left, 1000));
  }
  if (!CommandSucceeded()) return -1;
  ::close(std::exchange(commandInput_, -1));
  return 1;
}

void PrinterPort::Drop() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (command_ >= 0) {
    // The whole command, with whatever the shell started for it.
    ::kill(-command_, SIGTERM);
    const std::int64_t deadline = NowMicros() + kCommandGraceMicros;
    while (!CommandDone() && NowMicros() < deadline) SleepMicros(1000);
    if (command_ >= 0) {
      ::kill(-command_, SIGKILL);
      int status = 0;
      while (::waitpid(command_, &status, 0) < 0 && errno == EINTR) {
      }
      command_ = -1;
    }
  }
  if (commandInput_ >= 0) ::close(std::exchange(commandInput_, -1));
}

}  // namespace zeb::host
