// A small model of a terminal screen that reads what the writer sends (or what tmux shows
// with capture-pane -e) and tells what each cell would look like, with the PC colours read
// back from the SGR codes. Anything a terminal would not take as intended is an error.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/terminal/pc_colours.h"

namespace vt {

struct Cell {
  char32_t ch = ' ';
  int fg = -1;  // PC colour, -1 = the terminal's default
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool written = false;
};

class Model {
 public:
  Model(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}

  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
      } else if (b == '\r') {
        col_ = 0;
        ++i;
      } else if (b == '\n') {
        LineFeed();
        ++i;
      } else if (b < 0x20 || b == 0x7F) {
        Error("raw control byte " + std::to_string(b));
        ++i;
      } else {
        i = Print(bytes, i);
      }
    }
  }

  // Reads capture-pane -e output: one line per row, SGR codes in between.
  void FeedLines(std::string_view text) {
    std::size_t start = 0;
    for (int row = 0; row < rows_ && start <= text.size(); ++row) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      row_ = row;
      col_ = 0;
      Feed(text.substr(start, end - start));
      start = end + 1;
    }
  }

  const Cell& at(int row, int col) const { return cells_[row * cols_ + col]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool cursorShown() const { return cursorShown_; }
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // How many times rows were moved: by a region's scroll, an insert or a delete of lines.
  int rowMoves() const { return rowMoves_; }
  // A row as UTF-8, for failure messages.
  std::string RowText(int row) const {
    std::string out;
    for (int col = 0; col < cols_; ++col) Utf8For(out, at(row, col).ch);
    return out;
  }

  static void Utf8For(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

 private:
  void Error(const std::string& what) {
    if (errors_.size() < 20) errors_.push_back(what);
  }

  // At the bottom of the scroll region a line feed scrolls the region up, at its top a
  // reverse index scrolls it down; new lines are blank in the pen's background, as on
  // terminals that erase in it. Without a region set, that would scroll the whole screen,
  // which the writer never means to do.
  void LineFeed() {
    if (row_ == bottom_) {
      ScrollRegion(true);
    } else if (row_ + 1 < rows_) {
      ++row_;
    }
  }

  void ReverseIndex() {
    if (row_ == top_) {
      ScrollRegion(false);
    } else if (row_ > 0) {
      --row_;
    }
  }

  void ScrollRegion(bool up) {
    if (!regionSet_) Error(up ? "line feed on the last row scrolls" : "reverse index on row 1");
    Shift(top_, bottom_, up);
  }

  // Rows first to last move one up (or down); the row that comes free is blank.
  void Shift(int first, int last, bool up) {
    ++rowMoves_;
    const auto line = [&](int row) { return cells_.begin() + row * cols_; };
    if (up) {
      std::copy(line(first + 1), line(last + 1), line(first));
    } else {
      std::copy_backward(line(first), line(last), line(last + 1));
    }
    std::fill(line(up ? last : first), line(up ? last : first) + cols_,
              Cell{' ', pen_.fg, pen_.bg});
  }

  // Insert or delete lines at the cursor's row: the rows from there to the region's end move;
  // outside the region nothing happens. The cursor goes to the row's start.
  void InsertDelete(int count, bool insert) {
    if (row_ < top_ || row_ > bottom_) {
      Error("insert or delete of lines outside the scroll region");
      return;
    }
    for (int k = 0; k < std::min(count, bottom_ - row_ + 1); ++k) Shift(row_, bottom_, !insert);
    col_ = 0;
  }

  std::size_t Print(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < bytes.size(); --extra, ++i) {
      c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    if (col_ >= cols_) {
      Error("write past the right edge on row " + std::to_string(row_));
      return i;
    }
    Cell& cell = cells_[row_ * cols_ + col_];
    cell = pen_;
    cell.ch = c;
    cell.written = true;
    ++col_;
    return i;
  }

  static std::vector<int> Params(std::string_view text) {
    std::vector<int> out(1, 0);
    for (const char c : text) {
      if (c == ';') {
        out.push_back(0);
      } else {
        out.back() = out.back() * 10 + (c - '0');
      }
    }
    return out;
  }

  static int FromXterm(int index) {
    for (int pc = 0; pc < 16; ++pc) {
      if (pcfacts::kNearestXterm[static_cast<std::size_t>(pc)] == index) return pc;
    }
    return -2;
  }

  static int FromRgb(int r, int g, int b) {
    const auto rgb = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
    for (int pc = 0; pc < 16; ++pc) {
      if (pcfacts::kVgaPalette[static_cast<std::size_t>(pc)] == rgb) return pc;
    }
    return -2;
  }

  void Sgr(const std::vector<int>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
      const int v = p[k];
      if (v == 0) {
        pen_ = Cell{};
      } else if (v == 1) {
        pen_.bold = true;
      } else if (v == 22) {
        pen_.bold = false;
      } else if (v == 4) {
        pen_.underline = true;
      } else if (v == 24) {
        pen_.underline = false;
      } else if (v >= 30 && v <= 37) {
        pen_.fg = pcfacts::PcOfAnsi(v - 30);
      } else if (v >= 90 && v <= 97) {
        pen_.fg = pcfacts::PcOfAnsi(v - 90 + 8);
      } else if (v >= 40 && v <= 47) {
        pen_.bg = pcfacts::PcOfAnsi(v - 40);
      } else if (v >= 100 && v <= 107) {
        pen_.bg = pcfacts::PcOfAnsi(v - 100 + 8);
      } else if (v == 39) {
        pen_.fg = -1;
      } else if (v == 49) {
        pen_.bg = -1;
      } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? pen_.fg : pen_.bg) = FromXterm(p[k + 2]);
        k += 2;
      } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
        (v == 38 ? pen_.fg : pen_.bg) = FromRgb(p[k + 2], p[k + 3], p[k + 4]);
        k += 4;
      } else {
        Error("unknown SGR " + std::to_string(v));
      }
    }
  }

  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 1 < bytes.size() && bytes[i + 1] == 'M') {
      ReverseIndex();
      return i + 2;
    }
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      Error("escape that is no CSI or reverse index");
      return i + 1;
    }
    std::size_t j = i + 2;
    const bool priv = j < bytes.size() && bytes[j] == '?';
    if (priv) ++j;
    const std::size_t start = j;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
    if (j >= bytes.size()) {
      Error("cut-off CSI");
      return j;
    }
    const std::vector<int> p = Params(bytes.substr(start, j - start));
    const char final = bytes[j];
    if (priv) {
      if (p[0] == 25 && (final == 'h' || final == 'l')) cursorShown_ = final == 'h';
    } else if (final == 'H') {
      row_ = std::max(p[0], 1) - 1;
      col_ = (p.size() > 1 ? std::max(p[1], 1) : 1) - 1;
      if (row_ >= rows_ || col_ >= cols_) Error("cursor move outside the terminal");
    } else if (final == 'C') {
      col_ += std::max(p[0], 1);
      if (col_ >= cols_) Error("cursor forward past the edge");
    } else if (final == 'X') {
      // Erases in the pen's background, as a terminal with bce does; the cursor stays.
      const int n = std::min(std::max(p[0], 1), cols_ - col_);
      for (int k = 0; k < n; ++k) cells_[row_ * cols_ + col_ + k] = Cell{' ', pen_.fg, pen_.bg};
      for (int k = 0; k < n; ++k) cells_[row_ * cols_ + col_ + k].written = true;
    } else if (final == 'K' && p[0] == 0) {
      // The rest of the line, in the pen's background as well; the cursor stays.
      for (int col = col_; col < cols_; ++col) {
        cells_[row_ * cols_ + col] = Cell{' ', pen_.fg, pen_.bg};
        cells_[row_ * cols_ + col].written = true;
      }
    } else if (final == 'J' && p[0] == 2) {
      for (Cell& cell : cells_) cell = Cell{' ', pen_.fg, pen_.bg};
    } else if (final == 'm') {
      Sgr(p);
    } else if (final == 'S' || final == 'T') {
      // The region scrolls by a count of lines; the cursor stays.
      if (!regionSet_) Error("a scroll by count of the whole screen");
      for (int k = 0; k < std::min(std::max(p[0], 1), bottom_ - top_ + 1); ++k) {
        Shift(top_, bottom_, final == 'S');
      }
    } else if (final == 'L' || final == 'M') {
      InsertDelete(std::max(p[0], 1), final == 'L');
    } else if (final == 'r') {
      // Without parameters the region is the whole screen again; either way the cursor homes.
      regionSet_ = j > start;
      top_ = regionSet_ ? p[0] - 1 : 0;
      bottom_ = regionSet_ && p.size() > 1 ? p[1] - 1 : rows_ - 1;
      if (regionSet_ && (top_ < 0 || top_ >= bottom_ || bottom_ >= rows_)) {
        Error("bad scroll region");  // a terminal ignores it
        regionSet_ = false;
        top_ = 0;
        bottom_ = rows_ - 1;
      }
      row_ = 0;
      col_ = 0;
    } else {
      Error(std::string("unknown CSI final ") + final);
    }
    return j + 1;
  }

  int rows_, cols_;
  std::vector<Cell> cells_;
  Cell pen_;
  int row_ = 0, col_ = 0;
  int top_ = 0, bottom_ = rows_ - 1;  // the scroll region
  bool regionSet_ = false;
  bool cursorShown_ = true;
  int rowMoves_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace vt
