#include "zebmenu/host/terminal/internal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zeb::host::term {

namespace {

// Alternate screen, no autowrap (the last cell must not scroll), cursor hidden, mouse
// press/release and all motion in SGR form, bracketed paste, and Alt as an ESC prefix (xterm
// otherwise sets bit 7, which would read as an accented letter, not as Alt+X).
constexpr char kSetup[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?2004h\x1b[?1036h";
// The same in reverse order, with the scroll region the screen writer may have left and the
// colours reset before the normal screen comes back.
constexpr char kRestore[] =
    "\x1b[r\x1b[?1036l\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?7h\x1b[?"
    "1049l";

constexpr int kTerminating[] = {SIGTERM, SIGHUP, SIGINT};
// Faults of the program itself, watched for even where they were ignored: a fault ends the
// program all the same.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};
// Signals that end a program by default when someone sends them. One that was ignored when
// the program started (nohup, a shell's background job) stays ignored.
constexpr int kEnding[] = {SIGQUIT, SIGUSR1,   SIGUSR2, SIGXCPU, SIGVTALRM,
                           SIGPROF, SIGSTKFLT, SIGIO,   SIGPWR};

// Everything the signal handlers touch, prepared before they are installed: they only
// write(2), poll, tcgetpgrp, tcflush/tcsetattr, sigaction and raise, which are safe in a
// handler.
struct SignalState {
  int pipeRead = -1;
  int pipeWrite = -1;
  int in = -1;
  int out = -1;
  termios original{};
  termios raw{};
  volatile sig_atomic_t active = 0;  // the terminal is ours and needs restoring
  volatile sig_atomic_t terminations = 0;
  volatile sig_atomic_t terminatingSignal = SIGTERM;
  struct sigaction previous[NSIG] {};
  bool changed[NSIG] = {};  // the dispositions Close gives back
};
SignalState g;
bool g_open = false;

// A terminal that is nobody's controlling terminal has no foreground group to lose.
bool InForeground(int fd) {
  const pid_t group = ::tcgetpgrp(fd);
  return group < 0 || group == ::getpgrp();
}

bool WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    // Put in the background halfway (a stop, then bg): the rest would land on the shell's
    // screen.
    if (!InForeground(fd)) return false;
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // Non-blocking (the parent's choice): wait for room as long as a blocking write
        // would. A hangup shows as an error from the next write.
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return false;  // the terminal has gone
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

void Notify(Notice notice) {
  const int saved = errno;
  const char c = static_cast<char>(notice);
  [[maybe_unused]] const ssize_t n = ::write(g.pipeWrite, &c, 1);
  errno = saved;
}

void RestoreNow() {
  if (!g.active) return;
  g.active = 0;
  // In the background the shell has the terminal, with its own modes; setting ours back
  // there would stop the program or draw over the shell.
  if (!InForeground(g.in)) return;
  WriteAll(g.out, kRestore, sizeof kRestore - 1);
  // Reports and keys still on their way must not reach the shell.
  ::tcflush(g.in, TCIFLUSH);
  ::tcsetattr(g.in, TCSANOW, &g.original);
}

void EnterNow() {
  ::tcsetattr(g.in, TCSANOW, &g.raw);
  WriteAll(g.out, kSetup, sizeof kSetup - 1);
  g.active = 1;
}

// Seconds the program has, after SIGTERM or SIGHUP, to reach a wait and run its exit sequence.
constexpr unsigned kEndGraceSeconds = 3;

void OnTerminate(int sig) {
  // A second signal, or a program that does not get to its exit sequence in time (busy in
  // a loop that never waits), still leaves the terminal as it found it.
  g.terminations = g.terminations + 1;
  if (g.terminations >= 2) {
    RestoreNow();
    ::_exit(128 + sig);
  }
  g.terminatingSignal = sig;
  Notify(Notice::Terminate);
  ::alarm(kEndGraceSeconds);
}

void OnResize(int) {
  Notify(Notice::Resize);
}
void OnContinue(int) {
  Notify(Notice::Resume);
}

void OnStop(int) {
  const int saved = errno;
  const bool wasActive = g.active;
  RestoreNow();
  struct sigaction mine {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  ::sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &mine);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(SIGTSTP);  // stopped here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(SIGTSTP, &mine, nullptr);
  if (wasActive) Notify(Notice::Resume);
  errno = saved;
}

// The parent of a process other than this one, from /proc; 0 where it cannot be told.
pid_t ParentOf(pid_t pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::FILE* file = std::fopen(path, "re");
  if (file == nullptr) return 0;
  char stat[512];
  const std::size_t length = std::fread(stat, 1, sizeof stat - 1, file);
  std::fclose(file);
  stat[length] = '\0';
  // The name in parentheses may hold anything; the state and the parent follow its end.
  const char* end = std::strrchr(stat, ')');
  int parent = 0;
  return end != nullptr && std::sscanf(end + 1, " %*c %d", &parent) == 1 ? parent : 0;
}

// Whether a stop of the program's process group would be continued by someone: a shell's job
// control, which the group has when a process of it has its parent in another group of the
// same session (the kernel ignores a stop of a group without one). Asked of the program and
// the ancestors in its group, which is where a shell or a launcher puts a job. A stop that
// was ignored when the program started is not wanted either.
bool UnderJobControl() {
  if ((g.previous[SIGTSTP].sa_flags & SA_SIGINFO) == 0 &&
      g.previous[SIGTSTP].sa_handler == SIG_IGN) {
    return false;
  }
  const pid_t group = ::getpgrp();
  const pid_t session = ::getsid(0);
  pid_t parent = ::getppid();
  for (int depth = 0; depth < 64 && parent > 1; ++depth) {
    const pid_t parentGroup = ::getpgid(parent);
    if (parentGroup < 0) return false;
    if (parentGroup != group) return ::getsid(parent) == session;
    parent = ParentOf(parent);
  }
  return false;
}

bool Repeats(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

bool HasHandler(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 ||
         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnFatal(int sig, siginfo_t* info, void*) {
  RestoreNow();
  // A real fault goes to whoever watched for it before (a sanitizer's report): the faulting
  // instruction runs again as the handler returns.
  if (info != nullptr && info->si_code > 0 && Repeats(sig) && HasHandler(g.previous[sig])) {
    ::sigaction(sig, &g.previous[sig], nullptr);
    return;
  }
  // Anything else ends the program as the signal would have, so that whoever waits for it
  // sees which signal it was.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(sig, &fallback, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

void OnAlarm(int sig, siginfo_t* info, void* context) {
  // The grace period after SIGTERM or SIGHUP is over: the end they asked for, now.
  if (g.terminations > 0) {
    RestoreNow();
    ::_exit(128 + g.terminatingSignal);
  }
  OnFatal(sig, info, context);
}

void Set(int sig, const struct sigaction& action) {
  ::sigaction(sig, &action, &g.previous[sig]);
  g.changed[sig] = true;
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  Set(sig, action);
}

void InstallFatal(int sig, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  Set(sig, action);
}

bool Ignored(int sig) {
  struct sigaction now {};
  return ::sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
         now.sa_handler == SIG_IGN;
}

void InstallAll() {
  for (const int sig : kTerminating) Install(sig, OnTerminate);
  for (const int sig : kFaults) InstallFatal(sig, OnFatal);
  for (const int sig : kEnding) {
    if (!Ignored(sig)) InstallFatal(sig, OnFatal);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    if (!Ignored(sig)) InstallFatal(sig, OnFatal);
  }
  InstallFatal(SIGALRM, OnAlarm);
  Install(SIGWINCH, OnResize);
  Install(SIGCONT, OnContinue);
  Install(SIGTSTP, OnStop);
  Install(SIGPIPE, SIG_IGN);  // a vanished terminal shows as failing writes instead
  // A file size limit fails the write (the program reports failed writes), it does not end
  // the program.
  Install(SIGXFSZ, SIG_IGN);
}

}  // namespace

std::string_view SetupSequence() {
  return std::string_view(kSetup, sizeof kSetup - 1);
}
std::string_view RestoreSequence() {
  return std::string_view(kRestore, sizeof kRestore - 1);
}

bool Terminal::Open(int inFd, int outFd) {
  if (g_open || !::isatty(inFd) || !::isatty(outFd)) return false;
  if (::tcgetattr(inFd, &g.original) != 0) return false;
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  g.pipeRead = fds[0];
  g.pipeWrite = fds[1];
  g.in = inFd;
  g.out = outFd;
  g.raw = g.original;
  ::cfmakeraw(&g.raw);
  g.raw.c_cc[VMIN] = 1;
  g.raw.c_cc[VTIME] = 0;
  g.terminations = 0;
  InstallAll();
  in_ = inFd;
  out_ = outFd;
  open_ = true;
  g_open = true;
  EnterNow();
  return true;
}

void Terminal::Close() {
  if (!open_) return;
  RestoreNow();
  ::alarm(0);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (g.changed[sig]) ::sigaction(sig, &g.previous[sig], nullptr);
    g.changed[sig] = false;
  }
  ::close(g.pipeRead);
  ::close(g.pipeWrite);
  g.pipeRead = g.pipeWrite = -1;
  open_ = false;
  g_open = false;
}

bool Terminal::Reenter() {
  if (!Foreground()) return false;
  EnterNow();
  return true;
}

void Terminal::StopInBackground() {
  // What the kernel does to a background job that sets the terminal's modes: the whole job
  // stops, and the shell reports it as waiting for the terminal. An orphaned job, or one
  // that ignores the signal, goes on running and must wait for the terminal otherwise.
  if (open_) ::kill(0, SIGTTOU);
}

bool Terminal::Suspend() {
  if (!open_ || !UnderJobControl()) return false;
  // The whole job, as the terminal's own suspend character stops it; the handler gives the
  // terminal back first, and the next fg continues here.
  ::kill(0, SIGTSTP);
  return true;
}

bool Terminal::Foreground() const {
  return open_ && InForeground(in_);
}

int Terminal::noticeFd() const {
  return open_ ? g.pipeRead : -1;
}

std::string Terminal::TakeNotices() {
  std::string notices;
  if (!open_) return notices;
  char buffer[64];
  for (;;) {
    const ssize_t n = ::read(g.pipeRead, buffer, sizeof buffer);
    if (n > 0) {
      notices.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return notices;
}

bool Terminal::Write(std::string_view bytes) {
  return out_ >= 0 && WriteAll(out_, bytes.data(), bytes.size());
}

Size Terminal::size() const {
  winsize ws{};
  for (const int fd : {out_, in_}) {
    if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      return Size{ws.ws_row, ws.ws_col};
    }
  }
  return Size{};
}

}  // namespace zeb::host::term
