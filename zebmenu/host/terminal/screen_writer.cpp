#include "zebmenu/host/terminal/internal/screen_writer.h"

#include <algorithm>
#include <vector>

#include "zebmenu/host/core/internal/glyphs.h"

namespace zeb::host::term {

namespace {

constexpr int kCols = pc::Video::kCols;
// White on red: the hint must stand out from whatever part of the screen shows.
constexpr std::uint8_t kHintAttr = 0x4F;

// The part of the PC screen a terminal of this size shows, and where the hint goes.
struct Area {
  int rows;
  int cols;
  int hintRow;  // -1: the screen fits
};

Area AreaOf(const Frame& frame) {
  const int rows = std::clamp(frame.rows, 1, pc::Video::kRows);
  const int termRows = std::max(frame.termRows, 0);
  const int termCols = std::max(frame.termCols, 0);
  const bool small = termCols < kCols || termRows < rows;
  Area area{};
  area.cols = std::min(kCols, termCols);
  area.rows = small ? std::clamp(termRows - 1, 0, rows) : rows;
  area.hintRow = small && termRows > 0 ? std::min(termRows - 1, rows) : -1;
  if (area.cols == 0) area.rows = 0;
  return area;
}

// Whether the terminal can repeat the frame's scroll: whole PC rows, all of them on screen.
// A scroll region moves whole terminal lines; on a terminal wider than the PC screen the part
// right of it holds only the blanks of the last clear (nothing is sent there while the screen
// fits), and blanks moved are blanks still.
bool ScrollFits(const Frame& frame, const Area& area) {
  if (!frame.scroll || area.hintRow >= 0) return false;
  const pc::ScrollNote& note = *frame.scroll;
  return note.left == 0 && note.right == kCols - 1 && note.top >= 0 && note.bottom < area.rows &&
         note.lines > 0 && note.lines <= note.bottom - note.top;
}

int Digits(int n) {
  return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}

}  // namespace

std::string SizeHint(int rows, int termRows, int cols) {
  const std::string size = "80 x " + std::to_string(rows);
  // More lines than the terminal has come from a line-mode switch, remembered from an earlier
  // start: the hint says how to get the 25 lines back, too.
  const bool switchHelps = rows > 25 && termRows < rows;
  const std::vector<std::string> hints =
      switchHelps
          ? std::vector<std::string>{"Bitte das Fenster auf mindestens " + size +
                                         " Zeichen vergr\xc3\xb6\xc3\x9f"
                                         "ern oder mit /25 starten",
                                     "Mindestens " + size + " Zeichen, oder mit /25 starten",
                                     size + " oder /25", size}
          : std::vector<std::string>{"Bitte das Fenster auf mindestens " + size +
                                         " Zeichen vergr\xc3\xb6\xc3\x9f"
                                         "ern",
                                     "Mindestens " + size + " Zeichen", size};
  // A hint cut short would ask for a size it does not name: the longest that fits whole.
  for (const std::string& hint : hints) {
    const auto characters = std::count_if(hint.begin(), hint.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (characters <= cols) return hint;
  }
  return "";
}

void ScreenWriter::SetStyle(std::string& out, const Style& style) {
  penAttr_.reset();
  if (style_ && *style_ == style) return;
  AppendSgr(out, style_ ? &*style_ : nullptr, style, depth_);
  style_ = style;
}

void ScreenWriter::SetPen(std::string& out, std::uint8_t attr) {
  SetStyle(out, pc::StyleFor(attr, mono_, blinking_));
  penAttr_ = attr;
}

void ScreenWriter::MoveTo(std::string& out, int row, int col, bool fill) {
  if (curRow_ == row && curCol_ == col) return;
  if (curRow_ == row && curCol_ >= 0 && col > curCol_) {
    const int gap = col - curCol_;
    const int forward = 3 + (gap > 1 ? Digits(gap) : 0);
    if (fill && style_ && !unknownRows_[row]) {
      // Sending the unchanged cells again is often shorter than a move.
      std::size_t bytes = 0;
      bool sameStyle = true;
      for (int c = curCol_; c < col && sameStyle; ++c) {
        const pc::Cell cell = sent_[row * kCols + c];
        sameStyle = pc::StyleFor(cell.attr, mono_, blinking_) == *style_;
        bytes += GlyphUtf8(cell.ch).size();
      }
      if (sameStyle && bytes <= static_cast<std::size_t>(forward)) {
        for (int c = curCol_; c < col; ++c) out += GlyphUtf8(sent_[row * kCols + c].ch);
        curCol_ = col;
        return;
      }
    }
    out += "\x1b[";
    if (gap > 1) out += std::to_string(gap);
    out += 'C';
    curCol_ = col;
    return;
  }
  // A line feed on the scroll region's last row would scroll it.
  const bool lineFeedMoves = row == curRow_ + 1 && curRow_ != regionBottom_;
  if (col == 0 && curRow_ >= 0 && (row == curRow_ || lineFeedMoves)) {
    out += row == curRow_ ? "\r" : "\r\n";
  } else {
    out += "\x1b[";
    if (row > 0 || col > 0) out += std::to_string(row + 1);
    if (col > 0) {
      out += ';';
      out += std::to_string(col + 1);
    }
    out += 'H';
  }
  curRow_ = row;
  curCol_ = col;
}

void ScreenWriter::PutCell(std::string& out, const Frame& frame, int row, int col) {
  const pc::Cell cell = frame.at(row, col);
  MoveTo(out, row, col, true);
  SetPen(out, cell.attr);
  out += GlyphUtf8(cell.ch);
  sent_[row * kCols + col] = cell;
  // At the right edge the cursor stays put or waits to wrap, depending on the terminal.
  curCol_ = col + 1 < termCols_ ? col + 1 : -1;
}

void ScreenWriter::FullRepaint(std::string& out, const Frame& frame) {
  out += "\x1b[?25l\x1b[0m";
  // Whatever region was set, on this or an earlier screen, goes: the rows are drawn with line
  // feeds.
  if (!regionKnown_ || regionTop_ >= 0) out += "\x1b[r";
  regionKnown_ = true;
  regionTop_ = regionBottom_ = -1;
  out += "\x1b[H\x1b[2J";
  cursorShown_ = false;
  style_.reset();
  penAttr_.reset();
  curRow_ = 0;
  curCol_ = 0;
  known_ = true;
  termRows_ = frame.termRows;
  termCols_ = frame.termCols;
  rows_ = frame.rows;
  mono_ = frame.mono;
  blinking_ = frame.blinking;
  const Area area = AreaOf(frame);
  for (int row = 0; row < area.rows; ++row) {
    for (int col = 0; col < area.cols; ++col) PutCell(out, frame, row, col);
  }
  if (area.hintRow >= 0) {
    MoveTo(out, area.hintRow, 0, false);
    SetStyle(out, pc::StyleFor(kHintAttr, false, false));
    out += SizeHint(std::clamp(frame.rows, 1, pc::Video::kRows), frame.termRows, frame.termCols);
    curCol_ = -1;
  }
}

bool ScreenWriter::ErasesAs(const Style& style) const {
  // An erase leaves the background alone: no underline, and no bold, which stands for a
  // bright text colour with eight colours.
  return erasesInColour_ && depth_ != ColourDepth::NoColour && !style.underline &&
         !(depth_ == ColourDepth::Eight && style.fg >= 8);
}

int ScreenWriter::ErasableTail(const Frame& frame, int row, int cols) const {
  if (cols == 0) return cols;
  const pc::Cell last = frame.at(row, cols - 1);
  if (last.ch != ' ' || !ErasesAs(pc::StyleFor(last.attr, mono_, blinking_))) return cols;
  int start = cols - 1;
  while (start > 0 && frame.at(row, start - 1) == last) --start;
  return start;
}

void ScreenWriter::EraseTail(std::string& out, const Frame& frame, int row, int col, int cols) {
  const pc::Cell blank = frame.at(row, col);
  MoveTo(out, row, col, false);
  SetPen(out, blank.attr);
  // To the terminal's right edge, the erase of the rest of the line says the same in fewer
  // bytes.
  if (cols == termCols_) {
    out += "\x1b[K";
  } else {
    out += "\x1b[" + std::to_string(cols - col) + 'X';
  }
  std::fill_n(sent_.begin() + row * kCols + col, cols - col, blank);
}

void ScreenWriter::Diff(std::string& out, const Frame& frame, int rows, int cols) {
  // An erase costs a move and its own few bytes: it pays from a handful of cells on.
  constexpr int kShortestErase = 8;
  for (int row = 0; row < rows; ++row) {
    int tail = -1;
    for (int col = 0; col < cols; ++col) {
      if (!unknownRows_[row] && frame.at(row, col) == sent_[row * kCols + col]) continue;
      // The row's trailing blanks, where any of them changed, go in one erase.
      if (tail < 0) tail = ErasableTail(frame, row, cols);
      if (col >= tail && cols - col >= kShortestErase) {
        EraseTail(out, frame, row, col, cols);
        break;
      }
      PutCell(out, frame, row, col);
    }
  }
  unknownRows_.reset();
}

void ScreenWriter::ScrollInRegion(std::string& out, const pc::ScrollNote& note) {
  if (!regionKnown_ || regionTop_ != note.top || regionBottom_ != note.bottom) {
    out += "\x1b[" + std::to_string(note.top + 1) + ';' + std::to_string(note.bottom + 1) + 'r';
    regionKnown_ = true;
    regionTop_ = note.top;
    regionBottom_ = note.bottom;
    // Setting the region homes the cursor. Taking it as unknown instead costs nothing (what
    // follows starts with an absolute move anyway) and holds wherever a terminal takes home
    // to be.
    curRow_ = -1;
    curCol_ = -1;
  }
  if (rowMoves_ == RowMoves::RegionByCount) {
    // The region scrolls where the cursor is; the cursor stays.
    out += "\x1b[";
    if (note.lines > 1) out += std::to_string(note.lines);
    out += note.up ? 'S' : 'T';
    return;
  }
  MoveTo(out, note.up ? note.bottom : note.top, 0, false);
  for (int i = 0; i < note.lines; ++i) out += note.up ? "\n" : "\x1bM";
}

void ScreenWriter::DeleteAndInsert(std::string& out, const pc::ScrollNote& note) {
  // Deleting lines pulls up everything below them to the screen's end, inserting pushes it
  // down: the rows below the scrolled ones go back to their place with the other of the two,
  // which the last row needs not.
  const std::string count = note.lines > 1 ? std::to_string(note.lines) : "";
  const int last = termRows_ - 1;
  const int freed = note.bottom - note.lines + 1;
  if (note.up) {
    MoveTo(out, note.top, 0, false);
    out += "\x1b[" + count + 'M';
    if (note.bottom < last) {
      MoveTo(out, freed, 0, false);
      out += "\x1b[" + count + 'L';
    }
  } else {
    if (note.bottom < last) {
      MoveTo(out, freed, 0, false);
      out += "\x1b[" + count + 'M';
    }
    MoveTo(out, note.top, 0, false);
    out += "\x1b[" + count + 'L';
  }
}

void ScreenWriter::ScrollRows(std::string& out, const pc::ScrollNote& note) {
  // The lines a scroll brings in are blank in the pen's background on some terminals and in
  // the default one on others; right of the PC screen they must stay default.
  if (termCols_ > kCols) {
    out += "\x1b[0m";
    style_.reset();
    penAttr_.reset();
  }
  if (rowMoves_ == RowMoves::InsertDelete) {
    DeleteAndInsert(out, note);
  } else {
    ScrollInRegion(out, note);
  }
  const int kept = note.bottom - note.top + 1 - note.lines;
  for (int i = 0; i < kept; ++i) {
    const int row = note.up ? note.top + i : note.bottom - i;
    const int source = note.up ? row + note.lines : row - note.lines;
    std::copy_n(sent_.begin() + source * kCols, kCols, sent_.begin() + row * kCols);
  }
  // A terminal that erases in colour brings the lines in as blanks of the pen's background.
  const bool freedKnown = penAttr_ && style_ && ErasesAs(*style_);
  for (int i = 0; i < note.lines; ++i) {
    const int row = note.up ? note.bottom - i : note.top + i;
    if (freedKnown) {
      std::fill_n(sent_.begin() + row * kCols, kCols, pc::Cell{' ', *penAttr_});
    } else {
      unknownRows_.set(row);
    }
  }
}

std::string ScreenWriter::Render(const Frame& frame) {
  std::string body;
  const bool sameLayout = known_ && frame.termRows == termRows_ && frame.termCols == termCols_ &&
                          frame.rows == rows_ && frame.mono == mono_ && frame.blinking == blinking_;
  const Area area = AreaOf(frame);
  if (!sameLayout) {
    FullRepaint(body, frame);
  } else if (rowMoves_ != RowMoves::Redraw && ScrollFits(frame, area)) {
    // Moving the rows on the terminal pays only while what they show is still wanted there;
    // when the plain diff is no longer, the plain diff goes out.
    ScreenWriter unscrolled = *this;
    std::string plain;
    unscrolled.Diff(plain, frame, area.rows, area.cols);
    ScrollRows(body, *frame.scroll);
    Diff(body, frame, area.rows, area.cols);
    if (plain.size() <= body.size()) {
      *this = std::move(unscrolled);
      body = std::move(plain);
    }
  } else {
    Diff(body, frame, area.rows, area.cols);
  }
  const bool wantCursor = frame.cursorVisible && frame.cursorRow >= 0 &&
                          frame.cursorRow < area.rows && frame.cursorCol >= 0 &&
                          frame.cursorCol < area.cols;
  std::string out;
  // The cursor hides while cells are drawn, so that it does not flicker across the screen.
  if (!body.empty() && cursorShown_ && sameLayout) {
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  out += body;
  if (wantCursor) {
    MoveTo(out, frame.cursorRow, frame.cursorCol, false);
    if (!cursorShown_) out += "\x1b[?25h";
    cursorShown_ = true;
  } else if (cursorShown_) {
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  return out;
}

}  // namespace zeb::host::term
