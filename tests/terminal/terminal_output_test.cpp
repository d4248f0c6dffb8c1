// The frames of the terminal host reach the terminal whole, or are drawn again in full: on a
// non-blocking terminal whose reader pauses, and after the program was in the background.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/terminal/pc_colours.h"
#include "tests/terminal/pty_output.h"
#include "tests/terminal/vt_model.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/host/terminal/internal/terminal.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace {

using host::term::ColourDepth;
using host::term::Frame;
using host::term::Terminal;

// Every character and attribute, in a different order for each seed: a frame that changes
// nearly every cell and every colour.
void Fill(pc::Video& video, int seed) {
  for (int row = 0; row < video.rowsShown(); ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) {
      const int i = row * pc::Video::kCols + col + seed;
      video.Put(row, col,
                pc::Cell{static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i * 7)});
    }
  }
}

// The last row in other characters, as a small change after a big one.
void ChangeLastRow(pc::Video& video) {
  for (int col = 0; col < pc::Video::kCols; ++col) {
    video.Put(video.rowsShown() - 1, col, pc::Cell{'#', 0x1E});
  }
}

struct PtyRun {
  std::string output;
  int status = 0;
};

// Runs body in a child on a new pseudo-terminal of rows x 80, with the terminal host and a PC
// around it; the parent starts reading only after pauseMillis.
PtyRun RunHostOnPty(int rows, ColourDepth depth, int pauseMillis,
                    const std::function<void(pc::Machine&)>& body,
                    const std::function<void(int)>& type = {}) {
  PtyRun run;
  int master = -1;
  winsize size{static_cast<unsigned short>(rows), 80, 0, 0};
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    Terminal terminal;
    if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO)) ::_exit(90);
    {
      host::term::TerminalHost terminalHost(terminal, depth, "/dev/null");
      host::PosixFileSystem files;
      pc::Machine machine(terminalHost, files, pc::MachineConfig{});
      machine.video.SetLineMode(rows);
      body(machine);
    }
    terminal.Close();
    ::_exit(0);
  }
  EXPECT_GT(pid, 0);
  if (pid <= 0) return run;
  std::this_thread::sleep_for(std::chrono::milliseconds(pauseMillis));
  if (type) type(master);
  run.output = ReadUntilClosed(master);
  ::waitpid(pid, &run.status, 0);
  ::close(master);
  return run;
}

// Empty when the terminal shows the frame, else the first difference.
std::string Difference(const std::string& output, const Frame& frame) {
  vt::Model model(frame.rows, 80);
  model.Feed(output);
  if (!model.errors().empty()) return model.errors().front();
  for (int row = 0; row < frame.rows; ++row) {
    for (int col = 0; col < 80; ++col) {
      const pc::Cell cell = frame.at(row, col);
      const vt::Cell& shown = model.at(row, col);
      const auto style = pcfacts::LookOf(cell.attr, frame.mono, frame.blinking);
      const char32_t glyph = cell.ch == 0 || cell.ch == 255 ? U' ' : pc::Cp437ToUnicode(cell.ch);
      if (shown.ch != glyph || shown.fg != style.fg || shown.bg != style.bg) {
        return "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) + " differs";
      }
    }
  }
  return "";
}

Frame Expected(int rows, const std::function<void(pc::Video&)>& fill) {
  host::HeadlessPc pc;
  pc.machine.video.SetLineMode(rows);
  fill(pc.machine.video);
  return host::term::FrameOf(pc.machine, host::term::Size{rows, 80});
}

// Far more than a pseudo-terminal holds goes out while nobody reads, on a descriptor the
// parent made non-blocking: the writer waits for room, however long the reader pauses.
TEST(TerminalOutput, ANonBlockingTerminalWhoseReaderPausesGetsEveryFrameWhole) {
  const PtyRun run = RunHostOnPty(50, ColourDepth::TrueColour, 700, [](pc::Machine& machine) {
    ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    Fill(machine.video, 1);
    machine.ShowScreen();
    ChangeLastRow(machine.video);
    machine.ShowScreen();
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  ASSERT_GT(run.output.size(), 100000u);
  EXPECT_EQ(Difference(run.output, Expected(50,
                                            [](pc::Video& video) {
                                              Fill(video, 1);
                                              ChangeLastRow(video);
                                            })),
            "");
}

// Keys that come while the program works on the one before are all taken before the next
// frame: the terminal never shows a state the keys have already left behind. Each key puts
// its own glyph into the same cell; the first takes a while.
TEST(TerminalOutput, KeysThatCameDuringWorkAreTakenBeforeTheNextFrame) {
  const PtyRun run = RunHostOnPty(
      25, ColourDepth::TrueColour, 300,
      [](pc::Machine& machine) {
        machine.ShowScreen();
        for (std::uint8_t glyph = 1; glyph <= 3;) {
          machine.WaitForInput(-1);
          while (machine.keyboard.Pop()) {
            machine.video.Put(0, 0, pc::Cell{glyph, 0x07});
            if (glyph == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ++glyph;
          }
        }
        machine.ShowScreen();
      },
      [](int master) {
        [[maybe_unused]] ssize_t n = ::write(master, "a", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        n = ::write(master, "bc", 2);
      });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(run.output.find("\u263a"), std::string::npos) << "a frame after the first key";
  EXPECT_EQ(run.output.find("\u263b"), std::string::npos) << "a frame after the second key";
  EXPECT_NE(run.output.find("\u2665"), std::string::npos);
}

// Another process group takes the terminal (as the shell does after bg): the frame of that
// time is not sent at all, and the first one after the terminal is back draws everything.
TEST(TerminalOutput, AFrameHeldBackInTheBackgroundIsDrawnInFullOnceTheTerminalIsBack) {
  constexpr char kAway[] = "\x1b[?4711h";
  constexpr char kBack[] = "\x1b[?4712h";
  const PtyRun run = RunHostOnPty(25, ColourDepth::Palette256, 0, [&](pc::Machine& machine) {
    Fill(machine.video, 1);
    machine.ShowScreen();
    const pid_t other = ::fork();
    if (other == 0) {
      ::setpgid(0, 0);
      ::signal(SIGALRM, SIG_DFL);
      ::alarm(10);  // never outlives the test
      for (;;) ::pause();
    }
    ::setpgid(other, other);
    // Taking the terminal back from the background is allowed when SIGTTOU is ignored.
    ::signal(SIGTTOU, SIG_IGN);
    if (::tcsetpgrp(STDIN_FILENO, other) != 0) ::_exit(91);
    [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, kAway, sizeof kAway - 1);
    Fill(machine.video, 2);
    machine.ShowScreen();
    n = ::write(STDOUT_FILENO, kBack, sizeof kBack - 1);
    if (::tcsetpgrp(STDIN_FILENO, ::getpgrp()) != 0) ::_exit(92);
    ChangeLastRow(machine.video);
    machine.ShowScreen();
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  const auto away = run.output.find(kAway);
  const auto back = run.output.find(kBack);
  ASSERT_NE(away, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_EQ(back, away + sizeof kAway - 1) << "drawn in the background";
  EXPECT_EQ(Difference(run.output, Expected(25,
                                            [](pc::Video& video) {
                                              Fill(video, 2);
                                              ChangeLastRow(video);
                                            })),
            "");
}

}  // namespace
