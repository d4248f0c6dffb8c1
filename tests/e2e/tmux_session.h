// Runs the built program inside a private tmux server, types and clicks into it, and reads
// the screen back with its colours; and runs the same start on the headless PC for the
// screen it should show.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "shell/program.h"
#include "tests/terminal/pc_colours.h"
#include "tests/terminal/vt_model.h"
#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"

namespace e2e {

namespace fs = std::filesystem;

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its standard output.
inline std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(("{ " + command + "; } 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int rc = ::pclose(pipe);
  if (status != nullptr) *status = rc;
  return out;
}

inline bool HaveTmux() {
  int status = -1;
  Shell("tmux -V", &status);
  return status == 0;
}

// Empty when the file is gone, also while it is being read: a process under /proc may end
// between the open and the read.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  try {
    return std::string(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure&) {
    return "";
  }
}

// Its text without the line end a command writes after it.
inline std::string ReadLine(const fs::path& path) {
  std::string text = ReadFile(path);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Whether the process has not ended yet. One that has ended after its shell went stays a
// zombie until whoever adopted it collects it, which may take a while: it counts as ended.
inline bool StillRunning(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Every program on the menu system carries its block behind this marker.
inline const std::string kMarker = std::string("KALI") + "DORO";

// The 53 bytes of the first block in an executable's bytes; empty without one.
inline std::string BlockOf(const std::string& file) {
  const auto at = file.find(kMarker);
  return at == std::string::npos ? std::string() : file.substr(at, 53);
}

inline fs::path FreshDir(const std::string& what) {
  static int counter = 0;
  const fs::path dir = fs::temp_directory_path() / ("kal-e2e-" + std::to_string(::getpid()) + "-" +
                                                    what + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A copy of the built program directory, which the run may change.
inline fs::path CopyProgramDir(const std::string& what) {
  const fs::path dir = FreshDir(what);
  for (const auto& entry : fs::directory_iterator(KALIDORO_PROGRAM_DIR)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  return dir;
}

inline zeb::pc::Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return zeb::pc::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

// The delivered data file marks a first start, which opens the manual; after this the copy in
// dir starts at the bar.
inline void NotFirstStart(const fs::path& dir) {
  std::string zeb = ReadFile(dir / "KALIDORO.ZEB");
  zeb[0] = 0;
  std::ofstream(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::trunc) << zeb;
}

// What the headless PC shows and leaves after the same start and input.
struct Expected {
  zeb::host::term::Frame frame;
  std::vector<zeb::host::HeadlessHost::ConsoleLine> console;
  std::string zeb;
  bool ended = false;
  std::string dump;
};

// programDir must still be as it was before the terminal run began.
inline Expected Headless(const fs::path& programDir, const std::string& tail,
                         const std::function<void(zeb::host::HeadlessHost&)>& script, int termRows,
                         int termCols = 80, const std::function<int()>& program = RunProgram,
                         const std::string& exe = "KALIDORO.EXE",
                         const std::function<void(const zeb::pc::Machine&)>& inspect = {}) {
  const fs::path dir = FreshDir("headless");
  for (const auto& entry : fs::directory_iterator(programDir)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  Expected expected;
  {
    zeb::pc::MachineConfig config;
    config.exeHostPath = (dir / exe).string();
    config.currentHostDir = dir.string();
    config.commandTail = tail;
    config.countryCode = 1;
    zeb::host::HeadlessPc pc(config);
    pc.host.SetToday(LocalToday());
    script(pc.host);
    try {
      program();
      expected.ended = true;
    } catch (const zeb::host::ScriptEnded&) {
    }
    expected.frame =
        zeb::host::term::FrameOf(pc.machine, zeb::host::term::Size{termRows, termCols});
    if (inspect) inspect(pc.machine);
    expected.console = pc.host.consoleLines();
    expected.dump = pc.Dump();
  }
  expected.zeb = ReadFile(dir / "KALIDORO.ZEB");
  fs::remove_all(dir);
  return expected;
}

// Row and column (from 0) of the first occurrence of text (code page 437) in the frame; a
// failure of the test where it is not there.
inline std::pair<int, int> Find(const zeb::host::term::Frame& frame, const std::string& text) {
  for (int r = 0; r < frame.rows; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(frame.at(r, c).ch);
    const auto at = row.find(text);
    if (at != std::string::npos) return {r, static_cast<int>(at)};
  }
  ADD_FAILURE() << "no \"" << text << "\" on the screen";
  return {0, 0};
}

inline char32_t GlyphOf(std::uint8_t ch) {
  return ch == 0 || ch == 255 ? U' ' : zeb::pc::Cp437ToUnicode(ch);
}

// Empty when the terminal shows the frame's rows (from firstRow, count of them), else the
// first difference.
inline std::string Difference(const vt::Model& model, const zeb::host::term::Frame& frame,
                              int firstRow = 0, int count = -1) {
  if (!model.errors().empty()) return "capture: " + model.errors().front();
  const int rows = count < 0 ? frame.rows : count;
  for (int r = firstRow; r < firstRow + rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      const zeb::pc::Cell cell = frame.at(r, c);
      const vt::Cell& shown = model.at(r, c);
      const auto style = pcfacts::LookOf(cell.attr, frame.mono, frame.blinking);
      if (shown.ch != GlyphOf(cell.ch) || shown.fg != style.fg || shown.bg != style.bg) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "row %d col %d: shows U+%04X in %d on %d, expected U+%04X in %d on %d", r + 1,
                      c + 1, static_cast<unsigned>(shown.ch), shown.fg, shown.bg,
                      static_cast<unsigned>(GlyphOf(cell.ch)), style.fg, style.bg);
        return text;
      }
    }
  }
  return "";
}

// Every program a test starts goes through its wait boxes and beeps ten times faster; a test
// about how long they last starts it with kRealTempo in its environment instead.
inline const std::string kTestTempo = "KAL_TEST_TEMPO=10";
inline const std::string kRealTempo = "KAL_TEST_TEMPO=1";

class TmuxRun {
 public:
  // The program in a window of rows x cols, started with args, from a copy of the program
  // directory (changed by prepare before it starts, if given).
  TmuxRun(int rows, int cols, const std::string& args,
          const std::function<void(const fs::path&)>& prepare = {},
          const std::string& program = "KALIDORO.EXE", const std::string& environment = "")
      : rows_(rows), cols_(cols), program_(program) {
    static int counter = 0;
    socket_ = "kal-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    dir_ = CopyProgramDir("tmux");
    if (prepare) prepare(dir_);
    std::ofstream(dir_ / "tmux.conf") << "set -s escape-time 10\nset -g status off\n"
                                         "set -g default-terminal xterm-256color\n";
    std::ofstream(dir_ / "run.sh")
        << "cd " << Quote(dir_.string()) << " || exit 1\n"
        << "while [ ! -e go ]; do sleep 0.02; done\n"
        << "stty -g > stty.before\n"
        << "env -u COLORTERM -u LC_ALL -u LC_TIME -u LC_CTYPE -u KAL_ADAPTER LANG=C.UTF-8 "
           "TERM=xterm-256color KAL_PRINTER=printer.out "
        << kTestTempo << " " << environment << " ./" << program << " " << args << "\n"
        << "echo \"EXIT=$?\"\n"
        << "stty -g > stty.after\n"
        << "touch done\n"
        << "exec sleep 3600\n";
    Tmux("-f " + Quote((dir_ / "tmux.conf").string()) + " new-session -d -s kal -x " +
         std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         Quote("sh " + Quote((dir_ / "run.sh").string())));
    socketPath_ = Tmux("display -p '#{socket_path}'");
    if (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }

  ~TmuxRun() {
    const pid_t pid = ProgramPid();
    Tmux("kill-server");
    // The hangup ends the program; one that does not end is not left behind.
    for (int i = 0; pid > 0 && i < 500 && StillRunning(pid); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (pid > 0) ::kill(pid, SIGKILL);
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());  // tmux leaves it behind
    fs::remove_all(dir_);
  }

  // Starts the program (after any pipe-pane has been set up).
  void Go() { std::ofstream(dir_ / "go") << ""; }

  std::string Tmux(const std::string& command) const {
    return Shell("env -u TMUX tmux -L " + socket_ + " " + command);
  }

  void Keys(const std::string& keys) const { Tmux("send-keys -t kal " + keys); }
  // Raw bytes into the program's input, as the terminal would send them.
  void Bytes(const std::string& bytes) const {
    std::string hex;
    for (const char c : bytes) {
      char h[4];
      std::snprintf(h, sizeof h, "%02x ", static_cast<unsigned char>(c));
      hex += h;
    }
    Tmux("send-keys -t kal -H " + hex);
  }
  // A left or right click on a cell (1-based), as an SGR report.
  void Click(int row, int col, int button = 0) const {
    const std::string at =
        std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row);
    Bytes("\x1b[<" + at + "M\x1b[<" + at + "m");
  }

  vt::Model Screen() const {
    vt::Model model(rows_, cols_);
    model.FeedLines(Tmux("capture-pane -p -e -N -t kal"));
    return model;
  }
  std::string Text() const { return Tmux("capture-pane -p -t kal"); }

  // Polls until the check passes (empty result) or the time is up; the last result.
  std::string WaitUntil(const std::function<std::string()>& check, double seconds = 10) const {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    std::string result;
    for (;;) {
      result = check();
      if (result.empty() || std::chrono::steady_clock::now() > until) return result;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  }

  // Waits until the terminal shows the frame; the difference if it never does.
  std::string WaitForScreen(const zeb::host::term::Frame& frame, int firstRow = 0, int count = -1) {
    return WaitUntil([&] { return Difference(Screen(), frame, firstRow, count); });
  }

  bool Finished() const { return fs::exists(dir_ / "done"); }
  std::string WaitForEnd() const {
    return WaitUntil([&] { return Finished() ? "" : std::string("still running"); });
  }

  // The program's process id, 0 while it is not running.
  pid_t ProgramPid() const {
    const std::string panePid = Tmux("display -p -t kal '#{pane_pid}'");
    const long shell = std::atol(panePid.c_str());
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = ReadFile(entry.path() / "stat");
      const auto open = stat.find('(');
      const auto close = stat.rfind(')');
      if (open == std::string::npos || close == std::string::npos) continue;
      // The kernel keeps the first 15 characters of the name.
      if (stat.substr(open + 1, close - open - 1) != program_.substr(0, 15)) continue;
      long ppid = 0;
      char state = 0;
      if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == shell) {
        return static_cast<pid_t>(std::atol(stat.c_str()));
      }
    }
    return 0;
  }

  void Resize(int rows, int cols) {
    Tmux("resize-window -t kal -x " + std::to_string(cols) + " -y " + std::to_string(rows));
    rows_ = rows;
    cols_ = cols;
  }

  const fs::path& dir() const { return dir_; }
  int rows() const { return rows_; }

 private:
  int rows_, cols_;
  std::string program_;
  std::string socket_;
  std::string socketPath_;
  fs::path dir_;
};

using Script = std::function<void(zeb::host::HeadlessHost&)>;

// One thing a person does, as sent to the terminal and as scripted for the headless PC.
struct Step {
  std::string what;
  std::function<void(const TmuxRun&)> send;
  Script script;
};

// A key typed, ESC, a left click, as steps.
inline Step Typed(char c) {
  return Step{std::string(1, c), [c](const TmuxRun& r) { r.Keys(std::string(1, c)); },
              [c](zeb::host::HeadlessHost& h) {
                h.Key(zeb::pc::keys::Typed(static_cast<std::uint8_t>(c)));
              }};
}
inline Step Escape() {
  return Step{"Esc", [](const TmuxRun& r) { r.Keys("Escape"); },
              [](zeb::host::HeadlessHost& h) { h.Key(zeb::pc::keys::kEsc); }};
}
inline Step Click(int row, int col) {
  return Step{"click at " + std::to_string(row) + "," + std::to_string(col),
              [row, col](const TmuxRun& r) { r.Click(row, col); },
              [row, col](zeb::host::HeadlessHost& h) { h.Click(row, col); }};
}
// Once KALIDORO's path prompt shows, as a user waits for it: a hotkey queues its Enter in
// place of what was typed ahead. The path goes over the proposed one.
inline void TypeIntoPrompt(const TmuxRun& r, const std::string& path) {
  EXPECT_EQ(r.WaitUntil([&r] {
    return r.Text().find("BITTE EINGEBEN") != std::string::npos ? "" : "no prompt";
  }),
            "");
  r.Keys("-l " + Quote(path));
  r.Keys("Enter");
}

// A command of KALIDORO's INSTALL pull-down from the bar (hotkey L or S), and the path typed
// over the proposed one.
inline Step InstallCommand(char hotkey, const std::string& path) {
  return Step{std::string("INSTALL ") + hotkey,
              [hotkey, path](const TmuxRun& r) {
                r.Keys(std::string("i ") + static_cast<char>(hotkey + 32));
                TypeIntoPrompt(r, path);
              },
              [hotkey, path](zeb::host::HeadlessHost& h) {
                h.Key(zeb::pc::keys::Typed('i'))
                    .Key(zeb::pc::keys::Typed(static_cast<std::uint8_t>(hotkey)));
                h.Type(path).Key(zeb::pc::keys::kEnter);
              }};
}

// Starts the program and sends the steps one by one; after each, the terminal must show what
// the headless PC shows after the same input. What the headless PC showed: at the start, then
// after each step.
inline std::vector<Expected> ShowsAsOnThePc(TmuxRun& run, const std::vector<Step>& steps,
                                            const std::function<int()>& program = RunProgram,
                                            const std::string& exe = "KALIDORO.EXE") {
  std::vector<Script> done;
  const auto upTo = [&done](zeb::host::HeadlessHost& h) {
    for (const Script& s : done) s(h);
  };
  std::vector<Expected> shown = {Headless(run.dir(), "", upTo, 25, 80, program, exe)};
  run.Go();
  EXPECT_EQ(run.WaitForScreen(shown.back().frame), "") << shown.back().dump << run.Text();
  for (const Step& step : steps) {
    done.push_back(step.script);
    shown.push_back(Headless(run.dir(), "", upTo, 25, 80, program, exe));
    step.send(run);
    EXPECT_EQ(run.WaitForScreen(shown.back().frame), "") << "after " << step.what << "\n"
                                                         << shown.back().dump << run.Text();
  }
  return shown;
}

// For WaitUntil: nothing once the screen shows the text, else what it lacks.
inline std::string Shows(const TmuxRun& run, const std::string& utf8) {
  return run.Text().find(utf8) != std::string::npos ? "" : "no \"" + utf8 + "\"";
}

// The manual opened from the main menu, and F4 answered J: a print starts.
inline void PrintTheManual(const TmuxRun& run) {
  ASSERT_EQ(run.WaitUntil([&] { return Shows(run, "INSTALL"); }), "") << run.Text();
  run.Keys("F1");
  ASSERT_EQ(run.WaitUntil([&] { return Shows(run, "Drucken"); }), "") << run.Text();
  run.Keys("F4");
  ASSERT_EQ(run.WaitUntil([&] { return Shows(run, "WIRKLICH DRUCKEN"); }), "") << run.Text();
  run.Keys("j");
}

}  // namespace e2e

#define SKIP_WITHOUT_TMUX()                                  \
  do {                                                       \
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing"; \
  } while (false)
