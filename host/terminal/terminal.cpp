#include "host/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace host::term {

namespace {

// Alternate screen, no autowrap (the last cell must not scroll), cursor hidden, mouse
// press/release and all motion in SGR form, bracketed paste, and Alt as an ESC prefix (xterm
// otherwise sets bit 7, which would read as an accented letter, not as Alt+X).
constexpr char kSetup[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?2004h\x1b[?1036h";
// The same in reverse order, with the colours reset before the normal screen comes back.
constexpr char kRestore[] =
    "\x1b[?1036l\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr int kTerminating[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCrashing[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
constexpr int kOthers[] = {SIGWINCH, SIGCONT, SIGTSTP, SIGPIPE, SIGALRM};

// Everything the signal handlers touch, prepared before they are installed: they only
// write(2), tcflush/tcsetattr and raise, which are safe in a handler.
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
};
SignalState g;
bool g_open = false;

void WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 200) > 0) continue;
      }
      return;  // the terminal has gone
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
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

void OnAlarm(int) {
  RestoreNow();
  ::_exit(128 + g.terminatingSignal);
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

void OnCrash(int sig, siginfo_t* info, void*) {
  RestoreNow();
  // Whoever handled the signal before (the default, or a sanitizer's report) gets it now.
  ::sigaction(sig, &g.previous[sig], nullptr);
  // A fault repeats as the handler returns; a signal sent by someone is sent again.
  if (info == nullptr || info->si_code <= 0) ::raise(sig);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, &g.previous[sig]);
}

void InstallCrash(int sig) {
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, &g.previous[sig]);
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
  for (const int sig : kTerminating) Install(sig, OnTerminate);
  for (const int sig : kCrashing) InstallCrash(sig);
  Install(SIGWINCH, OnResize);
  Install(SIGCONT, OnContinue);
  Install(SIGTSTP, OnStop);
  Install(SIGALRM, OnAlarm);
  Install(SIGPIPE, SIG_IGN);  // a vanished terminal shows as failing writes instead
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
  for (const int sig : kTerminating) ::sigaction(sig, &g.previous[sig], nullptr);
  for (const int sig : kCrashing) ::sigaction(sig, &g.previous[sig], nullptr);
  for (const int sig : kOthers) ::sigaction(sig, &g.previous[sig], nullptr);
  ::close(g.pipeRead);
  ::close(g.pipeWrite);
  g.pipeRead = g.pipeWrite = -1;
  open_ = false;
  g_open = false;
}

void Terminal::Reenter() {
  if (!open_) return;
  // Still in the background (bg): the terminal is not ours to set; the next SIGCONT comes.
  if (::tcgetpgrp(in_) != ::getpgrp()) return;
  EnterNow();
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

void Terminal::Write(std::string_view bytes) {
  if (out_ >= 0) WriteAll(out_, bytes.data(), bytes.size());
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

}  // namespace host::term
