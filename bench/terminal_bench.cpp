// Reports what the terminal side costs. First the screen writer alone, with frames as the file
// reader makes them: one line of scrolling against a page of text. Then the real program on a
// pseudo-terminal: bytes for one key on the bar against what the changed cells need, time to
// the first complete frame, processor time while it waits, and peak memory.
//   bench_terminal [program directory]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/terminal/vt_model.h"
#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/host/terminal/internal/screen_writer.h"
#include "zebmenu/pc/video.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  vt::Model model{25, 80};
  std::string all;

  // Reads what comes until the program has been quiet for quietMs (or maxMs passed); the
  // bytes read.
  std::string ReadUntilQuiet(int quietMs, int maxMs = 10000) {
    std::string got;
    const auto start = Clock::now();
    while (MillisSince(start) < maxMs) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, quietMs) <= 0) break;
      char buffer[65536];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    model.Feed(got);
    all += got;
    return got;
  }

  void Send(const std::string& bytes) const {
    [[maybe_unused]] const ssize_t n = ::write(master, bytes.data(), bytes.size());
  }
};

bool AllWritten(const vt::Model& model) {
  for (int r = 0; r < model.rows(); ++r) {
    for (int c = 0; c < model.cols(); ++c) {
      if (!model.at(r, c).written) return false;
    }
  }
  return true;
}

// CPU time of a running process in nanoseconds, from the scheduler's own account.
long long CpuNanos(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanos = -1;
  in >> nanos;
  return nanos;
}

// What the changed cells need at the least: for each run of changed cells on a row a cursor
// move, a colour setting wherever the colours change, and the glyphs.
std::size_t NeededBytes(const vt::Model& before, const vt::Model& after, int& changed,
                        std::size_t& glyphBytes) {
  std::size_t bytes = 0;
  changed = 0;
  glyphBytes = 0;
  for (int r = 0; r < after.rows(); ++r) {
    bool inRun = false;
    int fg = -3, bg = -3;
    for (int c = 0; c < after.cols(); ++c) {
      const vt::Cell& a = before.at(r, c);
      const vt::Cell& b = after.at(r, c);
      if (a.ch == b.ch && a.fg == b.fg && a.bg == b.bg) {
        inRun = false;
        continue;
      }
      ++changed;
      if (!inRun)
        bytes += ("\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H").size();
      if (!inRun || b.fg != fg || b.bg != bg) {
        bytes += std::string("\x1b[38;5;nnn;48;5;nnnm").size();
        fg = b.fg;
        bg = b.bg;
      }
      inRun = true;
      std::string glyph;
      vt::Model::Utf8For(glyph, b.ch);
      bytes += glyph.size();
      glyphBytes += glyph.size();
    }
  }
  return bytes;
}

// Line n of a text file: words of German length, some lines empty, none past column 78.
std::string TextLine(int n) {
  static constexpr const char* kWords[] = {
      "Die",        "Farben", "der",      "Men\x81s",  "und",      "Fenster",
      "lassen",     "sich",   "f\x81r",   "jedes",     "Programm", "einzeln",
      "einstellen", "Rahmen", "Schatten", "werden",    "sofort",   "angezeigt",
      "wenn",       "man",    "sie",      "speichert", "Vorschau", "Zeile"};
  if (n % 9 == 4) return "";
  const std::size_t length = 20 + static_cast<std::size_t>(n * 37 % 59);
  std::string line;
  for (int w = n * 5; line.size() < length; ++w) {
    const std::string word = kWords[(w * 7) % 24];
    if (line.size() + word.size() + 1 > 78) break;
    line += word + ' ';
  }
  return line;
}

void DrawLine(pc::Video& video, int row, int n) {
  const std::string line = TextLine(n);
  for (int col = 0; col < pc::Video::kCols; ++col) {
    const char ch = col < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col)] : ' ';
    video.Put(row, col, pc::Cell{static_cast<std::uint8_t>(ch), 0x1E});
  }
}

host::term::Frame FrameFrom(pc::Video& video) {
  host::term::Frame frame;
  for (int row = 0; row < frame.rows; ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) frame.at(row, col) = video.At(row, col);
  }
  frame.scroll = video.TakeScroll();
  return frame;
}

// The reader on 80 x 25: the title in row 0, 23 text rows, the status in row 24. One Down at
// the end of the page scrolls the text rows up and draws the line that comes in; a page turn
// draws 23 other lines.
void ReaderScroll() {
  constexpr int kFirst = 1, kLast = 23;
  pc::Video video;
  for (int col = 0; col < pc::Video::kCols; ++col) {
    video.Put(0, col,
              pc::Cell{static_cast<std::uint8_t>(col < 12 ? "HANDBUCH.TXT"[col] : ' '), 0x70});
    video.Put(24, col, pc::Cell{' ', 0x30});
  }
  for (int row = kFirst; row <= kLast; ++row) DrawLine(video, row, row);
  host::term::ScreenWriter writer(host::term::ColourDepth::Palette256);
  writer.Render(FrameFrom(video));

  const auto down = [&](int n) {
    video.ScrollUp(kFirst, 0, kLast, pc::Video::kCols - 1, 1, 0x1E);
    DrawLine(video, kLast, n);
  };
  // Averaged over a page of steps, as line lengths differ.
  std::size_t stepBytes = 0, plainBytes = 0;
  host::term::ScreenWriter plain = writer;
  for (int n = kLast + 1; n <= 2 * kLast; ++n) {
    down(n);
    host::term::Frame frame = FrameFrom(video);
    stepBytes += writer.Render(frame).size();
    frame.scroll.reset();
    plainBytes += plain.Render(frame).size();
  }
  for (int row = kFirst; row <= kLast; ++row) DrawLine(video, row, 2 * kLast + row);
  const std::size_t pageBytes = writer.Render(FrameFrom(video)).size();
  const double step = double(stepBytes) / kLast;
  std::printf(
      "reader, one line down on a page of 80 x 23: %.0f bytes, a page turn %zu bytes (%.3f, "
      "goal <= 0.2); without the terminal's scroll %.0f bytes\n",
      step, pageBytes, step / double(pageBytes), double(plainBytes) / kLast);
}

// A copy of the program directory to run in, set up as after a first start: that would open
// the manual, and the figures are taken from the bar.
fs::path CopyOfProgram(const fs::path& source) {
  const fs::path dir = fs::temp_directory_path() / ("kal-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  std::fstream zeb(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::in | std::ios::out);
  zeb.seekp(0);
  zeb.put('\0');
  return dir;
}

// Starts the program in dir on an 80 x 25 pseudo-terminal; false when it cannot.
bool Start(Child& child, const fs::path& dir) {
  winsize size{25, 80, 0, 0};
  child.pid = ::forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("COLORTERM");
    ::execl("./KALIDORO.EXE", "KALIDORO.EXE", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child.pid < 0) {
    std::perror("forkpty");
    return false;
  }
  return true;
}

// Milliseconds from start until every cell of the 80 x 25 screen is drawn; -1 if never.
double FirstFrameMillis(Child& child, Clock::time_point start) {
  double firstFrameMs = -1;
  while (firstFrameMs < 0 && MillisSince(start) < 10000) {
    pollfd p{child.master, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) continue;
    char buffer[65536];
    const ssize_t n = ::read(child.master, buffer, sizeof buffer);
    if (n <= 0) break;
    child.model.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    child.all.append(buffer, static_cast<std::size_t>(n));
    if (AllWritten(child.model)) firstFrameMs = MillisSince(start);
  }
  return firstFrameMs;
}

constexpr int kScrollSteps = 10;

struct Figures {
  double firstFrameMs = -1;
  std::string sent;  // for one Right on the bar
  int changed = 0;
  std::size_t needed = 0, glyphBytes = 0;
  std::size_t scrollBytes = 0;  // for kScrollSteps Downs at the bottom of the reader
  std::size_t pageTurnBytes = 0;
  long long cpuBefore = -1, cpuAfter = -1;
  double idleMs = 0;
  int status = 0;
  rusage usage{};
};

void OneRightOnTheBar(Child& child, Figures& figures) {
  const vt::Model before = child.model;
  child.Send("\x1b[C");
  figures.sent = child.ReadUntilQuiet(400);
  figures.needed = NeededBytes(before, child.model, figures.changed, figures.glyphBytes);
}

// The manual in the reader (F1 on the bar): End puts the bar on the last text row, so that
// every Down scrolls one line; then one page turn, and back to the bar.
void ScrollTheManual(Child& child, Figures& figures) {
  child.Send("\x1bOP");
  child.ReadUntilQuiet(600);
  child.Send("\x1b[F");
  child.ReadUntilQuiet(300);
  for (int k = 0; k < kScrollSteps; ++k) {
    child.Send("\x1b[B");
    figures.scrollBytes += child.ReadUntilQuiet(200).size();
  }
  child.Send("\x1b[6~");
  figures.pageTurnBytes = child.ReadUntilQuiet(300).size();
  child.Send("\x1b");  // out of the reader, then out of its pull-down
  child.ReadUntilQuiet(300);
  child.Send("\x1b");
  child.ReadUntilQuiet(300);
}

// Ten seconds of waiting for a key.
void WaitIdle(Child& child, Figures& figures) {
  figures.cpuBefore = CpuNanos(child.pid);
  const auto idleStart = Clock::now();
  child.ReadUntilQuiet(10000, 10000);
  figures.idleMs = MillisSince(idleStart);
  figures.cpuAfter = CpuNanos(child.pid);
}

void Quit(Child& child, Figures& figures) {
  child.Send("\x1bx");  // Alt+X
  child.ReadUntilQuiet(2000);
  ::wait4(child.pid, &figures.status, 0, &figures.usage);
  ::close(child.master);
}

void Report(const Figures& f) {
  const std::size_t sent = f.sent.size();
  std::printf(
      "one Right on the bar: %zu bytes sent, %d cells changed, %zu bytes needed (%.2fx, goal <= "
      "2x)\n",
      sent, f.changed, f.needed, f.needed > 0 ? double(sent) / double(f.needed) : 0.0);
  std::printf("  (the changed cells' glyphs alone are %zu bytes: %.2fx)\n", f.glyphBytes,
              f.glyphBytes > 0 ? double(sent) / double(f.glyphBytes) : 0.0);
  if (std::getenv("BENCH_SHOW") != nullptr) {
    for (const char c : f.sent) std::printf(c == 0x1b ? "\\e" : "%c", c);
    std::printf("\n");
  }
  const double perStep = double(f.scrollBytes) / kScrollSteps;
  std::printf(
      "the manual in the reader: one Down at the bottom %.0f bytes, one page down %zu bytes "
      "(%.3f, goal <= 0.2)\n",
      perStep, f.pageTurnBytes, f.pageTurnBytes > 0 ? perStep / double(f.pageTurnBytes) : 0.0);
  std::printf("first complete frame: %.1f ms after start (goal < 20 ms)\n", f.firstFrameMs);
  if (f.cpuBefore >= 0 && f.cpuAfter >= 0) {
    std::printf("processor time while waiting %.1f s: %.3f ms (goal < 10 ms)\n", f.idleMs / 1000,
                double(f.cpuAfter - f.cpuBefore) / 1e6);
  }
  std::printf("processor time in all: %.1f ms user, %.1f ms system\n",
              f.usage.ru_utime.tv_sec * 1e3 + f.usage.ru_utime.tv_usec / 1e3,
              f.usage.ru_stime.tv_sec * 1e3 + f.usage.ru_stime.tv_usec / 1e3);
  std::printf("peak memory: %.2f MiB (goal < 8 MiB)\n", f.usage.ru_maxrss / 1024.0);
  std::printf("program ended %s with %d\n", WIFEXITED(f.status) ? "normally" : "by a signal",
              WIFEXITED(f.status) ? WEXITSTATUS(f.status) : WTERMSIG(f.status));
}

}  // namespace

int main(int argc, char** argv) {
  ReaderScroll();
  const fs::path source = argc > 1 ? fs::path(argv[1]) : fs::path(KALIDORO_PROGRAM_DIR);
  const fs::path dir = CopyOfProgram(source);
  Child child;
  const auto start = Clock::now();
  if (!Start(child, dir)) return 1;
  Figures figures;
  figures.firstFrameMs = FirstFrameMillis(child, start);
  child.ReadUntilQuiet(700);
  OneRightOnTheBar(child, figures);
  ScrollTheManual(child, figures);
  WaitIdle(child, figures);
  Quit(child, figures);
  fs::remove_all(dir);
  Report(figures);
  return 0;
}
