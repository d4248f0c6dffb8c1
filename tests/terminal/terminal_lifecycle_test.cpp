// The terminal's life cycle in a child process on a pseudo-terminal: what it sends, and the
// termios it leaves, on a normal end, signals and a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/terminal/pty_output.h"
#include "zebmenu/host/terminal/internal/terminal.h"

using namespace zeb;

namespace {

using host::term::RestoreSequence;
using host::term::SetupSequence;
using host::term::Terminal;

struct ChildRun {
  std::string output;
  int status = 0;
  termios before{};
  termios after{};
};

// Runs body in a child whose standard input and output are a new pseudo-terminal.
ChildRun RunOnPty(const std::function<void(Terminal&)>& body) {
  ChildRun run;
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    Terminal terminal;
    if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO)) ::_exit(90);
    body(terminal);
    terminal.Close();
    ::_exit(0);
  }
  EXPECT_GT(pid, 0);
  if (pid <= 0) return run;
  ::tcgetattr(master, &run.before);
  run.output = ReadUntilClosed(master);
  ::waitpid(pid, &run.status, 0);
  ::tcgetattr(master, &run.after);
  ::close(master);
  return run;
}

// The output of a run with every known sequence named, for readable expectations.
std::string Named(std::string output) {
  for (const auto& [sequence, name] : {std::pair{std::string(SetupSequence()), "<setup>"},
                                       std::pair{std::string(RestoreSequence()), "<restore>"}}) {
    for (auto at = output.find(sequence); at != std::string::npos; at = output.find(sequence)) {
      output.replace(at, sequence.size(), name);
    }
  }
  return output;
}

TEST(TerminalLifecycle, OpenAndCloseLeaveTheTerminalAsItWas) {
  const ChildRun run = RunOnPty([](Terminal& t) {
    termios raw{};
    ::tcgetattr(t.inFd(), &raw);
    // Raw while open: no echo, no line editing, no signals from keys.
    if ((raw.c_lflag & (ECHO | ICANON | ISIG)) != 0) ::_exit(91);
    t.Write("x");
  });
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(Named(run.output), "<setup>x<restore>");
  EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);
}

// A child that dies on purpose leaves no core file behind.
void NoCore() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

TEST(TerminalLifecycle, ACrashStillRestoresTheTerminal) {
  const ChildRun aborted = RunOnPty([](Terminal&) {
    NoCore();
    std::abort();
  });
  ASSERT_TRUE(WIFSIGNALED(aborted.status));
  EXPECT_EQ(WTERMSIG(aborted.status), SIGABRT);
  EXPECT_EQ(Named(aborted.output).substr(0, 16), "<setup><restore>");
  EXPECT_EQ(aborted.after.c_lflag, aborted.before.c_lflag);

  // A real fault: the terminal comes back before whoever watched for the fault (the default,
  // or a sanitizer with its report) takes it.
  const ChildRun faulted = RunOnPty([](Terminal&) {
    NoCore();
    // The address comes through a volatile, so that no optimiser can see it is bad.
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
  });
  EXPECT_TRUE(WIFSIGNALED(faulted.status) ? WTERMSIG(faulted.status) == SIGSEGV
                                          : WEXITSTATUS(faulted.status) != 0)
      << faulted.status;
  EXPECT_EQ(Named(faulted.output).substr(0, 16), "<setup><restore>");
  EXPECT_EQ(faulted.after.c_lflag, faulted.before.c_lflag);
}

// Every signal whose default ends a program, sent by someone: the terminal is given back,
// then the signal ends the program, so that the exit status still names it.
TEST(TerminalLifecycle, SignalsThatEndTheProgramGiveTheTerminalBackAndStillEndIt) {
  for (const int sig :
       {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM,
        SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS, SIGSTKFLT, SIGIO, SIGPWR, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(sig);
    const ChildRun run = RunOnPty([sig](Terminal&) {
      NoCore();
      ::kill(::getpid(), sig);
      ::_exit(96);  // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), sig);
    EXPECT_EQ(Named(run.output), "<setup><restore>");
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);
  }
  // One that was ignored when the program started (nohup, a shell's background job) stays so.
  const ChildRun ignored = RunOnPty([](Terminal& t) {
    t.Close();
    ::signal(SIGUSR1, SIG_IGN);
    if (!t.Open(STDIN_FILENO, STDOUT_FILENO)) ::_exit(97);
    ::kill(::getpid(), SIGUSR1);
  });
  ASSERT_TRUE(WIFEXITED(ignored.status)) << ignored.status;
  EXPECT_EQ(WEXITSTATUS(ignored.status), 0);
}

// Past the file size limit a write fails, as a full disk would make it fail, and the program
// goes on to report it.
TEST(TerminalLifecycle, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kal-fsize-" + std::to_string(::getpid())))
          .string();
  const ChildRun run = RunOnPty([&path](Terminal&) {
    NoCore();
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) ::_exit(98);
    if (::write(fd, "x", 1) != -1 || errno != EFBIG) ::_exit(99);
    ::close(fd);
  });
  std::filesystem::remove(path);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(Named(run.output), "<setup><restore>");
}

TEST(TerminalLifecycle, TerminatingSignalsBecomeANoticeAndASecondOneEndsAtOnce) {
  const ChildRun once = RunOnPty([](Terminal& t) {
    ::raise(SIGTERM);
    ::raise(SIGWINCH);
    if (t.TakeNotices() != "tw") ::_exit(92);
    if (!t.TakeNotices().empty()) ::_exit(93);
  });
  ASSERT_TRUE(WIFEXITED(once.status));
  EXPECT_EQ(WEXITSTATUS(once.status), 0);
  EXPECT_EQ(Named(once.output), "<setup><restore>");

  const ChildRun twice = RunOnPty([](Terminal&) {
    ::raise(SIGHUP);
    ::raise(SIGHUP);
    ::_exit(94);  // not reached
  });
  ASSERT_TRUE(WIFEXITED(twice.status));
  EXPECT_EQ(WEXITSTATUS(twice.status), 128 + SIGHUP);
  EXPECT_EQ(Named(twice.output), "<setup><restore>");
}

TEST(TerminalLifecycle, AProgramThatNeverGetsToItsEndIsStoppedAfterAGracePeriod) {
  const ChildRun run = RunOnPty([](Terminal&) {
    ::raise(SIGTERM);
    for (;;) ::pause();  // busy elsewhere: never looks at the notice
  });
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGTERM);
  EXPECT_EQ(Named(run.output), "<setup><restore>");
}

TEST(TerminalLifecycle, AStopRestoresAndTheResumeSetsUpAgain) {
  const ChildRun run = RunOnPty([](Terminal& t) {
    // On its own pseudo-terminal the child's process group is orphaned, so the stop itself
    // is discarded by the kernel; the handler's restore and notice are what count here.
    ::raise(SIGTSTP);
    const std::string notices = t.TakeNotices();
    if (notices.find('c') == std::string::npos) ::_exit(95);
    if (!t.Reenter()) ::_exit(96);
  });
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(Named(run.output), "<setup><restore><setup><restore>");
}

TEST(TerminalLifecycle, WithoutATerminalNothingIsTaken) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  Terminal terminal;
  EXPECT_FALSE(terminal.Open(fds[0], fds[1]));
  EXPECT_FALSE(terminal.open());
  terminal.Close();
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
