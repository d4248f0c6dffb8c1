#include "zebmenu/host/terminal/internal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/pc/mouse.h"

namespace zeb::host::term {

namespace {

// Frames the program draws by itself (a wait box, a count going on) go out at most this often
// on the average, one of them early after a pause (a count that ends soon after the page it
// counts shows at once); the answer to a key goes out at once, whenever the last frame went.
constexpr std::int64_t kFrameMicros = 1000000 / 60;
// How long a terminal asked for a larger size gets to report it before the hint shows.
constexpr std::int64_t kResizeMicros = 500000;
// A lone ESC is the Esc key when nothing follows within this time.
constexpr std::int64_t kEscMicros = 25000;
// A paste has ended when nothing more of it comes within this time, even if its end mark was
// lost: after that, keys are keys again.
constexpr std::int64_t kPasteMicros = 300000;

// In the background and not stopped there (an orphaned job, or one that ignores SIGTTOU), the
// program looks this often whether the terminal has come back: fg says nothing to a job that
// runs.
constexpr int kAwayCheckMillis = 250;

int AwayTimeout(int timeoutMs) {
  return timeoutMs < 0 || timeoutMs > kAwayCheckMillis ? kAwayCheckMillis : timeoutMs;
}

// How long the decoder waits for more before it takes what it has as complete; -1: it does not.
std::int64_t Patience(const InputDecoder& decoder) {
  return decoder.pasting() ? kPasteMicros : decoder.holding() ? kEscMicros : -1;
}

}  // namespace

Frame FrameOf(const pc::Machine& machine, Size size) {
  const pc::Video& video = machine.video;
  Frame frame;
  frame.termRows = size.rows;
  frame.termCols = size.cols;
  frame.rows = video.rowsShown();
  frame.mono = video.adapter() == pc::Adapter::Mda;
  frame.blinking = video.blinking();
  for (int row = 0; row < frame.rows; ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) frame.at(row, col) = video.At(row, col);
  }
  const pc::Mouse& mouse = machine.mouse;
  if (mouse.shown() && mouse.row() < frame.rows && mouse.col() < pc::Video::kCols) {
    pc::Cell& cell = frame.at(mouse.row(), mouse.col());
    cell.attr = pc::PointerAttr(cell.attr);
  }
  frame.cursorVisible = video.cursorVisible();
  frame.cursorRow = video.cursorRow();
  frame.cursorCol = video.cursorCol();
  return frame;
}

Frame NextFrame(pc::Machine& machine, Size size) {
  Frame frame = FrameOf(machine, size);
  frame.scroll = machine.video.TakeScroll();
  return frame;
}

TerminalHost::TerminalHost(Terminal& terminal, ColourDepth depth, PrinterChoice printer,
                           bool erasesInColour, RowMoves rowMoves)
    : ScreenHost(std::move(printer)),
      terminal_(terminal),
      writer_(depth, erasesInColour, rowMoves),
      size_(terminal.size()) {}

void TerminalHost::HandleNotices(pc::Machine&) {
  std::string notices = terminal_.TakeNotices();
  const auto has = [&](Notice n) {
    return notices.find(static_cast<char>(n)) != std::string::npos;
  };
  bool repaint = false;
  if (has(Notice::Resume) || (away_ && terminal_.Foreground())) {
    away_ = !terminal_.Reenter();
    // Continued in the background (bg): the screen and the modes are the shell's there, so the
    // program stops again until fg, unless it is on its way out.
    if (away_ && !ending() && !has(Notice::Terminate)) {
      terminal_.StopInBackground();
      away_ = !terminal_.Reenter();
      notices += terminal_.TakeNotices();  // the continue that ended the stop, and the rest
    }
    repaint = !away_;
  }
  if (repaint || has(Notice::Resize)) {
    size_ = terminal_.size();
    writer_.Invalidate();
    shownValid_ = false;
    framesDueAt_ = -1;  // at once, not after the frame interval
  }
  if (has(Notice::Terminate)) Terminate();
}

void TerminalHost::TakeEvents(pc::Machine& machine, std::vector<InputEvent>& events) {
  const auto suspend = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
    return e.kind == InputEvent::Kind::Suspend;
  });
  if (suspend == events.end()) {
    input().Add(machine, events);
    return;
  }
  // What was typed after Ctrl+Z is dropped, as the terminal drops its input on a stop.
  events.erase(suspend, events.end());
  input().Add(machine, events);
  if (!terminal_.Suspend()) terminal_.Write("\a");  // nobody could continue it: a refused key
}

bool TerminalHost::InputReady() const {
  if (!inputOpen_ || away_) return false;
  pollfd fd{terminal_.inFd(), POLLIN, 0};
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void TerminalHost::ReadInput(pc::Machine& machine) {
  char buffer[4096];
  const ssize_t n = ::read(terminal_.inFd(), buffer, sizeof buffer);
  if (n > 0) {
    std::vector<InputEvent> events;
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
    TakeEvents(machine, events);
    lastBytesAt_ = NowMicros();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal has hung up.
  inputOpen_ = false;
  Terminate();
}

std::int64_t TerminalHost::Present(pc::Machine& machine) {
  const Shown now{machine.video.generation(), machine.video.blinking(), machine.mouse.shown(),
                  machine.mouse.row(), machine.mouse.col()};
  if (away_ || (shownValid_ && now == shown_)) return -1;
  const std::int64_t time = NowMicros();
  if (!answering_ && framesDueAt_ >= 0 && time < framesDueAt_ - kFrameMicros) {
    return framesDueAt_ - kFrameMicros;
  }
  const Frame frame = NextFrame(machine, size_);
  // A terminal too small for the screen is asked once for the size the screen needs (xterm's
  // window operation; a terminal that does not know it ignores it), and the hint waits a
  // moment for its answer.
  const int needed = std::clamp(frame.rows, 1, pc::Video::kRows);
  if (size_.cols < pc::Video::kCols || size_.rows < needed) {
    if (askedRows_ != needed) {
      askedRows_ = needed;
      askedAt_ = time;
      terminal_.Write("\x1b[8;" + std::to_string(needed) + ";" +
                      std::to_string(std::max(size_.cols, pc::Video::kCols)) + "t");
    }
    if (time - askedAt_ < kResizeMicros) return askedAt_ + kResizeMicros;
  }
  const std::string bytes = writer_.Render(frame);
  if (!bytes.empty()) {
    // A frame given up halfway leaves the terminal showing what the writer does not know.
    if (!terminal_.Write(bytes)) writer_.Invalidate();
    // The answers to keys come as fast as the keys; only the program's own frames are paced.
    if (!answering_) framesDueAt_ = std::max(framesDueAt_, time) + kFrameMicros;
  }
  answering_ = false;
  shown_ = now;
  shownValid_ = true;
  return -1;
}

void TerminalHost::Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) {
  for (;;) {
    HandleNotices(machine);
    if (withInput && input().Deliver(machine)) {
      answering_ = true;
      return;
    }
    // Keys that came while the last frame was written or the program worked are all taken
    // before the next frame, which shows what they did: a burst ends in one frame.
    if (withInput && InputReady()) {
      ReadInput(machine);
      if (input().Deliver(machine)) {
        answering_ = true;
        return;
      }
    }
    const std::int64_t frameDue = Present(machine);
    const std::int64_t now = NowMicros();
    if (withInput && !inputOpen_) return;  // nothing will ever come
    // Even a wait that is already over looks once at what has come in: a wait of 0 is how
    // the program polls without sleeping.
    const bool last = deadline >= 0 && now >= deadline;
    std::int64_t wake = deadline;
    const auto earliest = [&](std::int64_t t) {
      if (t >= 0 && (wake < 0 || t < wake)) wake = t;
    };
    earliest(frameDue);
    if (Patience(decoder_) >= 0) earliest(lastBytesAt_ + Patience(decoder_));
    const std::int64_t micros = wake < 0 ? -1 : std::max<std::int64_t>(wake - now, 0);
    const int timeoutMs =
        last         ? 0
        : micros < 0 ? -1
                     : static_cast<int>(std::min<std::int64_t>((micros + 999) / 1000, 1 << 30));
    pollfd fds[2] = {{terminal_.noticeFd(), POLLIN, 0}, {terminal_.inFd(), POLLIN, 0}};
    // In the background the terminal's input is the shell's.
    const int count =
        ::poll(fds, inputOpen_ && !away_ ? 2 : 1, away_ ? AwayTimeout(timeoutMs) : timeoutMs);
    if (count > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ReadInput(machine);
    if (Patience(decoder_) >= 0 && NowMicros() >= lastBytesAt_ + Patience(decoder_)) {
      std::vector<InputEvent> events;
      decoder_.Flush(events);
      TakeEvents(machine, events);
    }
    if (last) {
      HandleNotices(machine);
      if (withInput) input().Deliver(machine);
      return;
    }
  }
}

void TerminalHost::Sound(pc::Machine& machine, int, std::int64_t) {
  Present(machine);
  terminal_.Write("\a");
}

void TerminalHost::ShowScreen(pc::Machine& machine) {
  const std::int64_t due = Present(machine);
  if (due < 0) return;
  // A frame went out a moment ago: this one waits its turn rather than being dropped.
  ::usleep(static_cast<useconds_t>(std::max<std::int64_t>(due - NowMicros(), 0)));
  Present(machine);
}

std::string TerminalHost::ConsoleText() const {
  std::string out;
  for (const auto& [line, attr] : consoleLines()) {
    AppendSgr(out, nullptr, pc::StyleFor(static_cast<std::uint8_t>(attr), false, false),
              writer_.depth());
    for (const char c : line) out += GlyphUtf8(static_cast<std::uint8_t>(c));
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace zeb::host::term
