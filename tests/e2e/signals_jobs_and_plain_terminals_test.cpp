// The built program started from a shell in tmux, where the shell's terminal must survive it:
// signals that end it, a stop and bg and fg from an interactive shell, a file size limit, and
// terminals without cursor addressing or without colours.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using e2e::Expected;
using e2e::Headless;
using e2e::Quote;

const e2e::Script kNoInput = [](host::HeadlessHost&) {};

e2e::Script Keys(std::vector<pc::Key> keys) {
  return [keys](host::HeadlessHost& host) {
    for (const pc::Key key : keys) host.Key(key);
  };
}

// Polls until the check passes (empty result) or the time is up; the last result.
std::string Eventually(const std::function<std::string()>& check, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  for (;;) {
    const std::string result = check();
    if (result.empty() || std::chrono::steady_clock::now() > until) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

// The environment every run has, whatever the test runner's terminal left behind.
const std::string kEnvironment =
    "env -u COLORTERM -u LC_ALL -u LC_TIME -u LC_CTYPE -u KAL_ADAPTER -u TERMINFO "
    "-u TERMINFO_DIRS LANG=C.UTF-8 TERM=xterm-256color KAL_PRINTER=printer.out " +
    e2e::kTestTempo + " ";

// A tmux window of 25 x 80 whose pane runs a shell of our own in a copy of the program
// directory (where the program starts at the bar, not in the manual; prepare may change it
// before the shell starts).
class Pane {
 public:
  explicit Pane(const std::string& shell, const std::function<void(const fs::path&)>& prepare = {})
      : dir_(e2e::CopyProgramDir("pane")) {
    static int counter = 0;
    e2e::NotFirstStart(dir_);
    if (prepare) prepare(dir_);
    socket_ = "kal-pane-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    std::ofstream(dir_ / "tmux.conf") << "set -s escape-time 10\nset -g status off\n"
                                         "set -g default-terminal xterm-256color\n";
    Tmux("-f " + Quote((dir_ / "tmux.conf").string()) + " new-session -d -s kal -x 80 -y 25 -c " +
         Quote(dir_.string()) + " " + Quote(kEnvironment + shell));
    socketPath_ = Tmux("display -p '#{socket_path}'");
    if (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }

  ~Pane() {
    const pid_t pid = ProgramPid();
    Tmux("kill-server");
    if (pid > 0) ::kill(pid, SIGKILL);
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
    fs::remove_all(dir_);
  }

  std::string Tmux(const std::string& command) const {
    return e2e::Shell("env -u TMUX tmux -L " + socket_ + " " + command);
  }
  void Keys(const std::string& keys) const { Tmux("send-keys -t kal " + keys); }
  // A command line typed into the shell.
  void Type(const std::string& line) const {
    Tmux("send-keys -t kal -l " + Quote(line));
    Keys("Enter");
  }
  std::string Text() const { return Tmux("capture-pane -p -N -t kal"); }
  vt::Model Screen() const {
    vt::Model model(25, 80);
    model.FeedLines(Tmux("capture-pane -p -e -N -t kal"));
    return model;
  }
  std::string WaitForScreen(const host::term::Frame& frame) const {
    return Eventually([&] { return e2e::Difference(Screen(), frame); });
  }
  // Whether the last line with something on it is the shell's prompt.
  bool Prompted() const {
    std::string text = Text();
    text.erase(text.find_last_not_of(" \n") + 1);
    return text.size() >= 1 && text.back() == '$' &&
           (text.size() == 1 || text[text.size() - 2] == '\n');
  }
  std::string WaitForText(const std::string& text) const {
    return Eventually([&] {
      const std::string shown = Text();
      return shown.find(text) != std::string::npos ? "" : "no " + text + " in\n" + shown;
    });
  }
  // The alternate screen, the three mouse modes and the cursor, as tmux has them: "00001"
  // is a terminal as a shell wants it.
  std::string Modes() const {
    return Tmux(
        "display -p -t kal '#{alternate_on}#{mouse_any_flag}#{mouse_all_flag}"
        "#{mouse_sgr_flag}#{cursor_flag}'");
  }

  // The program started in this directory, 0 while there is none.
  pid_t ProgramPid() const {
    std::error_code error;
    const fs::path here = fs::canonical(dir_, error);
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      if (e2e::ReadFile(entry.path() / "comm") != "KALIDORO.EXE\n") continue;
      if (fs::read_symlink(entry.path() / "cwd", error) == here) {
        return static_cast<pid_t>(std::stol(name));
      }
    }
    return 0;
  }

  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  std::string socket_;
  std::string socketPath_;
};

// Its process state: R, S, T (stopped), ...
char StateOf(pid_t pid) {
  const std::string stat = e2e::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// A non-interactive shell that runs a command line for each file run.N the test writes, one
// after the other on a cleared screen, and keeps the terminal's settings and the exit status of
// each.
class RunPane : public Pane {
 public:
  RunPane() : Pane("sh run.sh", WriteScript) {}

  // Starts run n (from 1, in order).
  void Start(int n, const std::string& line) const {
    std::ofstream(dir() / ("run." + std::to_string(n))) << line << "\n";
  }
  // The exit status of run n once it has ended, -1 if it does not end.
  int Status(int n) const {
    const fs::path file = dir() / ("status." + std::to_string(n));
    Eventually([&] { return fs::exists(file) ? "" : "running"; });
    return fs::exists(file) ? std::stoi(e2e::ReadFile(file)) : -1;
  }
  // Whether the terminal's settings after run n are those from before the first.
  bool SettingsAsBefore(int n) const {
    return e2e::ReadFile(dir() / ("stty." + std::to_string(n))) ==
           e2e::ReadFile(dir() / "stty.before");
  }

 private:
  static void WriteScript(const fs::path& dir) {
    std::ofstream(dir / "run.sh") << "ulimit -c 0\n"
                                     "stty -g > stty.before\n"
                                     "n=1\n"
                                     "while :; do\n"
                                     "  while [ ! -e run.$n ]; do sleep 0.02; done\n"
                                     "  clear\n"
                                     "  . ./run.$n\n"
                                     "  st=$?\n"
                                     "  echo \"EXIT=$st\"\n"
                                     "  stty -g > stty.$n\n"
                                     "  echo $st > status.tmp && mv status.tmp status.$n\n"
                                     "  n=$((n+1))\n"
                                     "done\n";
  }
};

// Every signal whose default ends a program, sent from outside while the program runs: the
// shell gets its terminal back as it was (normal screen, no mouse reports, the cursor shown,
// its settings), and the exit status names the signal.
TEST(SignalsInTerminal, EverySignalThatEndsTheProgramLeavesTheShellItsTerminal) {
  SKIP_WITHOUT_TMUX();
  RunPane pane;
  const Expected start = Headless(pane.dir(), "", kNoInput, 25);
  int n = 0;
  for (const int sig : {SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGQUIT,
                        SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(::strsignal(sig));
    pane.Start(++n, "./KALIDORO.EXE");
    ASSERT_EQ(pane.WaitForScreen(start.frame), "") << pane.Text();
    const pid_t pid = pane.ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, sig), 0);
    EXPECT_EQ(pane.Status(n), 128 + sig) << pane.Text();
    EXPECT_EQ(pane.Modes(), "00001\n");
    EXPECT_TRUE(pane.SettingsAsBefore(n));
  }
}

// Under a file size limit the settings cannot be written back at the end: that is a failed
// write like any other, and the program ends by its normal path.
TEST(SignalsInTerminal, UnderAFileSizeLimitTheProgramEndsNormallyAndChangesNoFile) {
  SKIP_WITHOUT_TMUX();
  RunPane pane;
  const Expected start = Headless(pane.dir(), "", kNoInput, 25);
  const Expected end = Headless(pane.dir(), "", Keys({pc::keys::kAltX}), 25);
  ASSERT_EQ(end.console.size(), 1u);
  const fs::path zeb = pane.dir() / "KALIDORO.ZEB";
  const std::string before = e2e::ReadFile(zeb);
  const auto old = fs::last_write_time(zeb) - std::chrono::hours(48);
  fs::last_write_time(zeb, old);
  pane.Start(1, "(ulimit -f 0; exec ./KALIDORO.EXE)");
  ASSERT_EQ(pane.WaitForScreen(start.frame), "") << pane.Text();
  pane.Keys("M-x");
  EXPECT_EQ(pane.Status(1), 0) << pane.Text();
  EXPECT_EQ(pane.Modes(), "00001\n");
  EXPECT_TRUE(pane.SettingsAsBefore(1));
  EXPECT_EQ(e2e::ReadFile(zeb), before);
  EXPECT_EQ(fs::last_write_time(zeb), old);
  std::string line;
  for (const char c : end.console[0].text) {
    line += host::GlyphUtf8(static_cast<std::uint8_t>(c));
  }
  EXPECT_EQ(pane.Text().substr(0, line.size()), line) << "the identification line";
}

// Stopped from outside (SIGSTOP, which cannot be caught, or SIGTSTP) or with Ctrl+Z, then bg:
// in the background the program draws nothing over the shell and stops again, as a job that
// wants the terminal; fg gives it the terminal back, and it is as it was, keys and all.
TEST(JobsInTerminal, BgLeavesTheShellAloneAndFgBringsTheProgramBack) {
  SKIP_WITHOUT_TMUX();
  struct Way {
    std::string name;
    std::function<void(const Pane&, pid_t)> stop;
  };
  const auto signal = [](int sig) {
    return [sig](const Pane&, pid_t pid) { ASSERT_EQ(::kill(pid, sig), 0); };
  };
  for (const Way& way : {Way{"SIGSTOP", signal(SIGSTOP)}, Way{"SIGTSTP", signal(SIGTSTP)},
                         Way{"Ctrl+Z", [](const Pane&pane, pid_t) { pane.Keys("C-z"); }}}) {
    SCOPED_TRACE(way.name);
    Pane pane("HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i");
    const Expected start = Headless(pane.dir(), "", kNoInput, 25);
    const Expected menu = Headless(pane.dir(), "", Keys({pc::keys::Typed('m')}), 25);
    ASSERT_NE(start.frame.cells, menu.frame.cells);
    ASSERT_EQ(pane.WaitForText("$ "), "");
    // Job changes are told at once, not at the next prompt.
    pane.Type("set -b; ./KALIDORO.EXE");
    ASSERT_EQ(pane.WaitForScreen(start.frame), "") << pane.Text();
    const pid_t pid = pane.ProgramPid();
    ASSERT_GT(pid, 0);

    way.stop(pane, pid);
    // The shell's prompt, over the program's screen after SIGSTOP, which leaves it as it was.
    ASSERT_EQ(Eventually([&] { return StateOf(pid) == 'T' && pane.Prompted() ? "" : pane.Text(); }),
              "");
    pane.Type("clear");
    ASSERT_EQ(Eventually([&] {
                const std::string text = pane.Text();
                return text.find_first_not_of(" \n", 1) == std::string::npos ? "" : text;
              }),
              "");
    pane.Type("bg");
    ASSERT_EQ(pane.WaitForText("Stopped"), "") << "it does not stop again";
    EXPECT_EQ(StateOf(pid), 'T');
    const std::string shell = pane.Text();
    EXPECT_EQ(shell.find("\u2591"), std::string::npos) << "drawn over the shell:\n" << shell;
    EXPECT_EQ(shell.find("INSTALL"), std::string::npos) << "drawn over the shell:\n" << shell;

    pane.Type("fg");
    EXPECT_EQ(pane.WaitForScreen(start.frame), "") << pane.Text();
    pane.Keys("m");  // taken at once: raw again, with no echo
    EXPECT_EQ(pane.WaitForScreen(menu.frame), "") << pane.Text();
    EXPECT_EQ(pane.Modes(), "11110\n");

    pane.Keys("M-x");
    ASSERT_EQ(Eventually([&] { return pane.ProgramPid() == 0 ? "" : "running"; }), "");
    pane.Type("echo \"EXIT=$?\"");
    EXPECT_EQ(pane.WaitForText("EXIT=0"), "");
  }
}

// Started where no shell's job control could continue it (here under a shell script without
// job control), Ctrl+Z would stop the program for good: it only rings the bell, and the
// program goes on as it was.
TEST(JobsInTerminal, CtrlZWithoutJobControlOnlyRingsTheBell) {
  SKIP_WITHOUT_TMUX();
  e2e::TmuxRun run(25, 80, "");
  const Expected start = Headless(run.dir(), "", kNoInput, 25);
  const Expected menu = Headless(run.dir(), "", Keys({pc::keys::Typed('m')}), 25);
  const fs::path raw = run.dir() / "raw.out";
  run.Tmux("pipe-pane -t kal -o " + Quote("cat >> " + raw.string()));
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "") << run.Text();
  const pid_t pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  const std::size_t before = e2e::ReadFile(raw).size();
  run.Keys("C-z");
  EXPECT_EQ(run.WaitUntil([&] {
    return e2e::ReadFile(raw).find('\a', before) != std::string::npos ? "" : "no bell";
  }),
            "");
  EXPECT_NE(StateOf(pid), 'T');
  run.Keys("m");
  EXPECT_EQ(run.WaitForScreen(menu.frame), "") << run.Text();
  run.Keys("M-x");
  EXPECT_EQ(run.WaitForEnd(), "");
  EXPECT_NE(run.Text().find("EXIT=0"), std::string::npos) << run.Text();
}

// Runs the program on a new pseudo-terminal with TERM set to term; what it wrote, and its
// status.
std::string RunWithTerm(const fs::path& dir, const std::string& term, int& status) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  const std::string exe = (dir / "KALIDORO.EXE").string();
  const std::string termSetting = "TERM=" + term;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(90);
    char* const argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    char* const envp[] = {const_cast<char*>(termSetting.c_str()), const_cast<char*>("LANG=C.UTF-8"),
                          nullptr};
    ::execve(exe.c_str(), argv, envp);
    ::_exit(91);
  }
  std::string output;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  // One that started after all is not left behind.
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  return output;
}

// A terminal that cannot place the cursor (dumb, or one terminfo does not know) would show
// every frame as a stream of codes and text: the program says so in one line and starts not.
TEST(PlainTerminals, WithoutCursorAddressingTheProgramRefusesToStartAndChangesNothing) {
  for (const std::string term : {"dumb", "kal-no-such-terminal"}) {
    SCOPED_TRACE(term);
    const fs::path dir = e2e::CopyProgramDir("refused");
    const fs::path zeb = dir / "KALIDORO.ZEB";
    const std::string before = e2e::ReadFile(zeb);
    const auto old = fs::last_write_time(zeb) - std::chrono::hours(48);
    fs::last_write_time(zeb, old);
    int status = 0;
    const std::string output = RunWithTerm(dir, term, status);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("Terminal"), std::string::npos) << output;
    EXPECT_NE(output.find("TERM=" + term), std::string::npos) << output;
    EXPECT_EQ(output.find("\r\n"), output.size() - 2) << "one line: " << output;
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << "the terminal was set up: " << output;
    EXPECT_EQ(e2e::ReadFile(zeb), before);
    EXPECT_EQ(fs::last_write_time(zeb), old);
    fs::remove_all(dir);
  }
}

// The first SGR sequence in bytes with a code other than the four a VT100 knows (0, bold,
// underline, reverse), empty if there is none.
std::string FirstColourCode(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
      ++end;
    }
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    const std::string params = bytes.substr(at + 2, end - at - 2);
    for (std::size_t from = 0; from <= params.size();) {
      const std::size_t to = std::min(params.find(';', from), params.size());
      const std::string p = params.substr(from, to - from);
      if (!(p.empty() || p == "0" || p == "1" || p == "4" || p == "7")) {
        return "SGR " + params + " at " + std::to_string(at);
      }
      from = to + 1;
    }
  }
  return "";
}

// On a VT100 the start screen shows as on the PC, in bold and reverse video where the PC has
// colours, and not one colour code goes out.
TEST(PlainTerminals, OnAVt100TheStartScreenIsReadableWithoutAColourCode) {
  SKIP_WITHOUT_TMUX();
  RunPane pane;
  const Expected start = Headless(pane.dir(), "", kNoInput, 25);
  pane.Tmux("pipe-pane -t kal -o " + Quote("cat >> " + (pane.dir() / "raw.out").string()));
  pane.Start(1, "TERM=vt100 ./KALIDORO.EXE");
  std::string rows;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) rows += host::GlyphUtf8(start.frame.at(row, col).ch);
    rows += '\n';
  }
  ASSERT_EQ(Eventually([&] {
              const std::string text = pane.Text();
              return text == rows ? "" : text;
            }),
            "")
      << rows;
  // The desktop below the bar: black on light grey is reverse video.
  const std::string desktop = pane.Tmux("capture-pane -p -e -t kal -S 1 -E 1");
  EXPECT_NE(desktop.find("\x1b[7m"), std::string::npos) << desktop;
  pane.Keys("M-x");
  EXPECT_EQ(pane.Status(1), 0);
  const std::string raw = e2e::ReadFile(pane.dir() / "raw.out");
  ASSERT_GT(raw.size(), 2000u);
  EXPECT_EQ(FirstColourCode(raw), "");
}

}  // namespace
