// The terminals people use, beside the tmux of every other test: xterm (under Xvfb), GNU
// screen, and the Linux console's terminfo entry and key sequences.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"
#include "tests/e2e/x_server.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::Quote;
using e2e::TmuxRun;
namespace fs = std::filesystem;

const e2e::Script kNoInput = [](host::HeadlessHost&) {};

// Empty when the terminal shows the frame's characters, whatever their colours.
std::string TextDifference(const vt::Model& model, const host::term::Frame& frame) {
  for (int r = 0; r < frame.rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      if (model.at(r, c).ch != e2e::GlyphOf(frame.at(r, c).ch)) {
        return "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + " differs";
      }
    }
  }
  return "";
}

// The first colour parameter beyond the eight colours (and their bold) in the output.
std::string FirstColourBeyondEight(const std::string& raw) {
  for (std::size_t at = raw.find("\x1b["); at != std::string::npos;
       at = raw.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < raw.size() && ((raw[end] >= '0' && raw[end] <= '9') || raw[end] == ';')) ++end;
    if (end >= raw.size() || raw[end] != 'm') continue;
    const std::string params = raw.substr(at + 2, end - at - 2);
    std::size_t start = 0;
    while (start <= params.size()) {
      const std::size_t semi = std::min(params.find(';', start), params.size());
      const int p = semi > start ? std::stoi(params.substr(start, semi - start)) : 0;
      if (p == 38 || p == 48 || (p >= 90 && p <= 97) || (p >= 100 && p <= 107)) {
        return "ESC[" + params + "m";
      }
      start = semi + 1;
    }
  }
  return "";
}

TEST(TerminalMatrix, TheLinuxConsolesEightColoursAndKeys) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", e2e::NotFirstStart, "KALIDORO.EXE", "TERM=linux");
  const Expected start = e2e::Headless(run.dir(), "", kNoInput, 25);
  run.Tmux("pipe-pane -t kal -o " + Quote("cat >> " + (run.dir() / "raw.out").string()));
  run.Go();
  ASSERT_EQ(run.WaitUntil([&] { return TextDifference(run.Screen(), start.frame); }), "")
      << run.Text();
  // F1 as the console sends it, ESC [ [ A: the manual.
  run.Bytes("\x1b[[A");
  EXPECT_EQ(run.WaitUntil([&] {
    return run.Text().find("Satz: 0001/") != std::string::npos ? "" : run.Text();
  }),
            "");
  run.Keys("M-x");
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  const std::string raw = e2e::ReadFile(run.dir() / "raw.out");
  ASSERT_GT(raw.size(), 2000u);
  EXPECT_EQ(FirstColourBeyondEight(raw), "");
}

TEST(TerminalMatrix, GnuScreenShowsTheStartScreenAndTakesTheKeys) {
  SKIP_WITHOUT_TMUX();
  if (!e2e::Have("screen")) GTEST_SKIP() << "screen is missing";
  TmuxRun run(
      25, 80, "",
      [](const fs::path& dir) {
        e2e::NotFirstStart(dir);
        std::ofstream(dir / "in-screen.sh")
            << "#!/bin/sh\nexec screen -q -c /dev/null ./KALIDORO.EXE \"$@\"\n";
        fs::permissions(dir / "in-screen.sh", fs::perms::owner_all);
      },
      "in-screen.sh");
  const Expected start = e2e::Headless(run.dir(), "", kNoInput, 25);
  run.Go();
  ASSERT_EQ(run.WaitUntil([&] { return TextDifference(run.Screen(), start.frame); }), "")
      << run.Text();
  // The INSTALL pull-down, then its end and the program's.
  run.Keys("Enter");
  EXPECT_EQ(run.WaitUntil([&] {
    return run.Text().find("LADEN      Men") != std::string::npos ? "" : run.Text();
  }),
            "");
  run.Keys("Escape");
  run.Keys("M-x");
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  EXPECT_NE(run.Text().find("EXIT=0"), std::string::npos) << run.Text();
}

// An xterm of 80 x 24 in an X server of its own, as most terminals open, with window
// operations allowed and Alt sending ESC.
class XtermRun {
 public:
  XtermRun() : dir_(e2e::CopyProgramDir("xterm")), x_(dir_) {
    e2e::NotFirstStart(dir_);
    std::ofstream(dir_ / "run.sh") << "cd " << Quote(dir_.string()) << " || exit 1\n"
                                   << "stty size > size.before\n"
                                   << "TERM=xterm-256color ./KALIDORO.EXE\n"
                                   << "echo $? > status\n"
                                   << "stty size > size.after\n";
    x_.Run("xterm -geometry 80x24 +sb -l -lf " + Quote((dir_ / "raw.log").string()) +
           " -xrm 'XTerm*allowWindowOps: true' -xrm 'XTerm*metaSendsEscape: true' -e sh " +
           Quote((dir_ / "run.sh").string()) + " >/dev/null 2>&1 & true");
  }
  ~XtermRun() { fs::remove_all(dir_); }

  std::string File(const std::string& name) const { return e2e::ReadLine(dir_ / name); }
  // Keys as typed on the X keyboard into the xterm.
  void Keys(const std::string& keys) const {
    x_.Run("xdotool search --sync --class xterm windowfocus --sync key " + keys);
  }

 private:
  fs::path dir_;
  e2e::XServer x_;
};

TEST(TerminalMatrix, XtermGrowsToTheLinesAskedForAndAltSendsEscape) {
  if (!e2e::Have("xterm") || !e2e::Have("Xvfb") || !e2e::Have("xdotool")) {
    GTEST_SKIP() << "xterm, Xvfb or xdotool is missing";
  }
  XtermRun xterm;
  ASSERT_EQ(e2e::WaitFor([&] { return xterm.File("size.before"); }), "24 80");
  // The program asked for 25 lines and drew its bar.
  const std::string request = "\x1b[8;25;80t";
  const std::string bar = e2e::WaitFor([&] {
    const std::string raw = xterm.File("raw.log");
    return raw.find(request) != std::string::npos && raw.find("CHATTEN") != std::string::npos ? raw
                                                                                              : "";
  });
  ASSERT_FALSE(bar.empty()) << xterm.File("raw.log");
  xterm.Keys("alt+x");
  EXPECT_EQ(e2e::WaitFor([&] { return xterm.File("status"); }), "0");
  EXPECT_EQ(e2e::WaitFor([&] { return xterm.File("size.after"); }), "25 80");
}

}  // namespace
