// Brings a terminal up to date with the emulated screen: it remembers what it sent and sends
// only the cells that changed, with as few cursor moves and colour changes as it can.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/host/terminal/internal/colour_map.h"
#include "zebmenu/pc/video.h"

namespace zeb::host::term {

// One picture of the PC screen as it should show, on a terminal of a given size.
struct Frame {
  int termRows = 25;
  int termCols = 80;
  int rows = 25;  // PC rows shown: 25, 43 or 50
  bool mono = false;
  bool blinking = false;
  // Row-major, 80 to a row; only the first rows are used. The mouse pointer is already in.
  std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols> cells{};
  bool cursorVisible = false;
  int cursorRow = 0;  // 0-based
  int cursorCol = 0;
  // The scrolls of video memory since the previous frame, when they make one.
  std::optional<pc::ScrollNote> scroll;

  pc::Cell& at(int row, int col) { return cells[row * pc::Video::kCols + col]; }
  const pc::Cell& at(int row, int col) const { return cells[row * pc::Video::kCols + col]; }
};

// The line shown at the bottom of a terminal of termRows x cols too small for a screen of rows:
// the longest of a sentence, a phrase and the bare size that fits whole, else nothing. Where
// the terminal has fewer rows than a screen of more than 25, it names the switch /25 too.
std::string SizeHint(int rows, int termRows, int cols);

// How the terminal can move rows that scroll: a scroll region scrolled by a count (csr with
// indn and rin), a scroll region scrolled by line feeds and reverse indexes (csr), lines
// deleted and inserted (dl and il); with none of them the rows that scrolled are drawn again.
enum class RowMoves { RegionByCount, Region, InsertDelete, Redraw };

class ScreenWriter {
 public:
  // erasesInColour: the terminal erases in the current background (bce) and can erase a
  // number of cells (ech), so that a row's trailing blanks need not be sent one by one.
  explicit ScreenWriter(ColourDepth depth, bool erasesInColour = false,
                        RowMoves rowMoves = RowMoves::RegionByCount)
      : depth_(depth), erasesInColour_(erasesInColour), rowMoves_(rowMoves) {}

  ColourDepth depth() const { return depth_; }
  // The terminal's contents are no longer known (a new terminal, a resize, a resume):
  // the next frame repaints everything.
  void Invalidate() {
    known_ = false;
    regionKnown_ = false;
  }

  // The bytes that turn what was sent last into frame; empty when nothing changed.
  std::string Render(const Frame& frame);

 private:
  void FullRepaint(std::string& out, const Frame& frame);
  // Sends the cells of the first rows x cols that differ from sent_ or lie in unknown rows.
  void Diff(std::string& out, const Frame& frame, int rows, int cols);
  // Repeats a scroll of whole PC rows on the terminal and in sent_. The rows it frees are
  // blanks in the pen's colours where the terminal erases in colour and the pen is known,
  // unknown otherwise.
  void ScrollRows(std::string& out, const pc::ScrollNote& note);
  void ScrollInRegion(std::string& out, const pc::ScrollNote& note);
  void DeleteAndInsert(std::string& out, const pc::ScrollNote& note);
  // fill: the cells between may be sent again when that is shorter than a cursor move.
  void MoveTo(std::string& out, int row, int col, bool fill);
  void SetStyle(std::string& out, const Style& style);
  // The pen for a cell's attribute, which is then known as the pen's attribute too.
  void SetPen(std::string& out, std::uint8_t attr);
  void PutCell(std::string& out, const Frame& frame, int row, int col);
  // Whether blanks the terminal erases in the pen's colours look as blanks of style do.
  bool ErasesAs(const Style& style) const;
  // Where the blanks of one look that end the first cols cells of row start, when the
  // terminal can erase them; cols otherwise.
  int ErasableTail(const Frame& frame, int row, int cols) const;
  void EraseTail(std::string& out, const Frame& frame, int row, int col, int cols);

  ColourDepth depth_;
  bool erasesInColour_;
  RowMoves rowMoves_;
  bool known_ = false;  // whether sent_ and the layout below are what the terminal shows
  std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols> sent_{};
  // Rows of sent_ the terminal may show otherwise, until the next Diff draws them.
  std::bitset<pc::Video::kRows> unknownRows_;
  int termRows_ = 0, termCols_ = 0, rows_ = 0;
  bool mono_ = false, blinking_ = false;
  std::optional<Style> style_;  // the terminal's current colours, if known
  // The attribute the pen was last set for, while style_ is its style.
  std::optional<std::uint8_t> penAttr_;
  int curRow_ = -1;  // the terminal's cursor, -1 where unknown
  int curCol_ = -1;
  bool cursorShown_ = false;
  // The terminal's scroll region, kept from one scroll to the next (rows, 0-based; -1: the
  // whole screen), if known. A line feed on its last row scrolls it.
  bool regionKnown_ = false;
  int regionTop_ = -1, regionBottom_ = -1;
};

}  // namespace zeb::host::term
