// The screen writer against a model terminal: video memory changed, scrolled, switched between
// line modes, with the pointer and the cursor moving and the terminal resized, and after each
// frame the terminal shows exactly the frame, through nothing but the writer's own sequences.
//
// Input: the colour depth (low two bits), the adapter (the next two), the way rows move (the
// next two) and whether the terminal erases in colour (bit 6), the terminal's rows
// and columns, then up to 32 steps of one byte (bit 7: a frame goes out after the step) and
// their arguments.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tests/terminal/vt_model.h"
#include "zebmenu/host/terminal/internal/colour_map.h"
#include "zebmenu/host/terminal/internal/screen_writer.h"
#include "zebmenu/host/terminal/internal/terminal.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace {

using fuzz::Require;
using host::term::ColourDepth;
using host::term::Frame;

constexpr int kCols = pc::Video::kCols;

constexpr std::array<ColourDepth, 4> kDepths = {ColourDepth::Eight, ColourDepth::Sixteen,
                                                ColourDepth::Palette256, ColourDepth::TrueColour};
constexpr std::array<pc::Adapter, 4> kAdapters = {pc::Adapter::Vga, pc::Adapter::Ega,
                                                  pc::Adapter::Cga, pc::Adapter::Mda};

host::term::Size SizeFrom(fuzz::Input& in) {
  const int rows = 1 + in.Byte() % 64;
  const int cols = 1 + in.Byte() % 140;
  return host::term::Size{rows, cols};
}

// Outside its own sequences (ESC [ ... and ESC M) the writer sends no control byte but CR
// and LF.
void CheckNoRawControls(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(out[i]);
    if (b == 0x1B) {
      Require(i + 1 < out.size() && (out[i + 1] == '[' || out[i + 1] == 'M'),
              "an escape starts one of the writer's sequences");
      continue;
    }
    Require(!((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F), "no raw control byte");
  }
}

char32_t GlyphOf(std::uint8_t ch) {
  return ch == 0 || ch == 255 ? U' ' : pc::Cp437ToUnicode(ch);
}

bool ShowsStyle(const vt::Cell& shown, const pc::Style& style, ColourDepth depth) {
  if (shown.underline != style.underline) return false;
  if (depth == ColourDepth::Eight) {
    return shown.fg == (style.fg & 7) && shown.bold == (style.fg >= 8) &&
           shown.bg == (style.bg & 7);
  }
  return shown.fg == style.fg && shown.bg == style.bg;
}

// Where things show: the PC screen top left as far as it fits; on a terminal too small for
// it the rows that fit less one, and the hint on the row after them.
struct Layout {
  int rows, cols, hintRow;
};

Layout LayoutOf(const Frame& frame) {
  const int rows = std::clamp(frame.rows, 1, pc::Video::kRows);
  const bool small = frame.termCols < kCols || frame.termRows < rows;
  Layout layout{small ? std::clamp(frame.termRows - 1, 0, rows) : rows,
                std::min(kCols, frame.termCols), small ? std::min(frame.termRows - 1, rows) : -1};
  if (layout.cols == 0) layout.rows = 0;
  return layout;
}

// The characters of UTF-8 text.
std::u32string Characters(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const pc::Utf8Char c = pc::DecodeUtf8(std::string_view(utf8).substr(i));
    out += c.code;
    i += c.length;
  }
  return out;
}

// The frame where it fits, the hint, and everything else blank in the terminal's colours.
void CheckShows(const vt::Model& model, const Frame& frame, ColourDepth depth) {
  const Layout layout = LayoutOf(frame);
  const std::u32string hint = Characters(host::term::SizeHint(
      std::clamp(frame.rows, 1, pc::Video::kRows), frame.termRows, frame.termCols));
  const auto hintStyle = pc::StyleFor(0x4F, false, false);
  for (int r = 0; r < model.rows(); ++r) {
    for (int c = 0; c < model.cols(); ++c) {
      const vt::Cell& shown = model.at(r, c);
      if (r < layout.rows && c < layout.cols) {
        const pc::Cell cell = frame.at(r, c);
        Require(shown.ch == GlyphOf(cell.ch), "a cell shows its glyph");
        Require(ShowsStyle(shown, pc::StyleFor(cell.attr, frame.mono, frame.blinking), depth),
                "a cell shows its colours");
      } else if (r == layout.hintRow && c < static_cast<int>(hint.size())) {
        Require(shown.ch == hint[static_cast<std::size_t>(c)], "the hint shows");
        Require(ShowsStyle(shown, hintStyle, depth), "the hint shows in its colours");
      } else {
        Require(
            shown.ch == U' ' && shown.fg == -1 && shown.bg == -1 && !shown.bold && !shown.underline,
            "the rest of the terminal is blank");
      }
    }
  }
  // The text cursor shows on its cell while it is on and on the screen shown.
  const bool cursor = frame.cursorVisible && frame.cursorRow >= 0 &&
                      frame.cursorRow < layout.rows && frame.cursorCol >= 0 &&
                      frame.cursorCol < layout.cols;
  Require(model.cursorShown() == cursor, "the cursor shows while it is on");
  Require(!cursor || (model.cursorRow() == frame.cursorRow && model.cursorCol() == frame.cursorCol),
          "the cursor stands on its cell");
}

// The terminal the writer draws on: its size, the writer, and the model of what it shows.
struct ModelTerminal {
  ModelTerminal(ColourDepth colourDepth, host::term::Size terminalSize, host::term::RowMoves moves,
                bool erasesInColour)
      : depth(colourDepth),
        size(terminalSize),
        writer(colourDepth, erasesInColour, moves),
        model(terminalSize.rows, terminalSize.cols) {}

  // A frame goes out: the terminal takes it as meant and shows exactly the frame, and the same
  // frame again sends nothing.
  void Render(pc::Machine& machine) {
    Frame frame = host::term::NextFrame(machine, size);
    const std::string out = writer.Render(frame);
    CheckNoRawControls(out);
    model.Feed(out);
    Require(model.errors().empty(), "the terminal takes everything as meant");
    CheckShows(model, frame, depth);
    frame.scroll.reset();
    Require(writer.Render(frame).empty(), "an unchanged screen sends nothing");
  }

  ColourDepth depth;
  host::term::Size size;
  host::term::ScreenWriter writer;
  vt::Model model;
};

void PutRun(fuzz::Input& in, pc::Video& video) {
  const int row = in.Byte() % pc::Video::kRows;
  const int col = in.Byte() % kCols;
  const int length = 1 + in.Byte() % kCols;
  const std::uint8_t ch = in.Byte();
  const std::uint8_t attr = in.Byte();
  for (int i = 0; i < length; ++i) {
    video.Put(row, col + i, pc::Cell{static_cast<std::uint8_t>(ch + i), attr});
  }
}

// A scroll up or down, often of whole rows.
void Scroll(fuzz::Input& in, pc::Video& video, bool down) {
  const int top = in.Byte() % pc::Video::kRows;
  const int bottom = in.Byte() % pc::Video::kRows;
  const std::uint8_t width = in.Byte();
  const int left = width < 128 ? 0 : width % kCols;
  const int right = width < 128 ? kCols - 1 : in.Byte() % kCols;
  const int lines = in.Byte() % 8;
  const std::uint8_t attr = in.Byte();
  if (down) {
    video.ScrollDown(top, left, bottom, right, lines, attr);
  } else {
    video.ScrollUp(top, left, bottom, right, lines, attr);
  }
}

void MovePointer(fuzz::Input& in, pc::Mouse& mouse) {
  const std::uint8_t b = in.Byte();
  if ((b & 1) != 0) {
    mouse.Show();
  } else {
    mouse.Hide();
  }
  mouse.HostMoveToCell(in.Byte() % pc::Video::kRows, in.Byte() % kCols);
}

// One step (its low seven bits) with its arguments.
void Step(std::uint8_t step, fuzz::Input& in, pc::Machine& machine, ModelTerminal& terminal) {
  pc::Video& video = machine.video;
  switch (step & 0x7F) {
    case 0:
      PutRun(in, video);
      break;
    case 1:
    case 2:
      Scroll(in, video, (step & 0x7F) == 2);
      break;
    case 3: {
      constexpr std::array<int, 3> kLines = {25, 43, 50};
      video.SetLineMode(kLines[in.Byte() % kLines.size()]);
      break;
    }
    case 4:
      video.SetBlinking((in.Byte() & 1) != 0);
      break;
    case 5: {
      const int row = in.Byte() % pc::Video::kRows;
      const int col = in.Byte() % kCols;
      video.SetCursor(row, col, (in.Byte() & 1) != 0);
      break;
    }
    case 6:
      MovePointer(in, machine.mouse);
      break;
    case 7:  // a new size: the terminal's contents are unknown, and it shows nothing yet
      terminal.size = SizeFrom(in);
      terminal.model = vt::Model(terminal.size.rows, terminal.size.cols);
      terminal.writer.Invalidate();
      break;
    case 8:  // a resume: the writer no longer knows what the terminal shows
      terminal.writer.Invalidate();
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t head = in.Byte();
  pc::MachineConfig config;
  config.adapter = kAdapters[(head >> 2) & 3];
  host::HeadlessPc pc(config);
  pc.machine.mouse.SetVerticalRange(0, (pc::Video::kRows - 1) * pc::Mouse::kUnitsPerCell);
  constexpr host::term::RowMoves kRowMoves[] = {
      host::term::RowMoves::RegionByCount, host::term::RowMoves::Region,
      host::term::RowMoves::InsertDelete, host::term::RowMoves::Redraw};
  ModelTerminal terminal(kDepths[head & 3], SizeFrom(in), kRowMoves[(head >> 4) & 3],
                         (head & 0x40) != 0);

  terminal.Render(pc.machine);
  // Enough steps for any sequence of changes that matters; more only make an input slower.
  constexpr int kMostSteps = 32;
  for (int steps = 0; steps < kMostSteps && !in.empty(); ++steps) {
    const std::uint8_t step = in.Byte();
    Step(step, in, pc.machine, terminal);
    if ((step & 0x80) != 0) terminal.Render(pc.machine);
  }
  terminal.Render(pc.machine);
  return 0;
}
