/// @file
/// Text video memory of 50 x 80 cells and the adapter that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zeb::pc {

enum class Adapter { Mda, Cga, Ega, Vga };

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

/// A scroll of a rectangle (0-based, inclusive, inside video memory) by a number of lines.
struct ScrollNote {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int lines = 0;  ///< 1 to one less than the rectangle's height
  bool up = true;
  bool operator==(const ScrollNote&) const = default;
};

class Video {
 public:
  static constexpr int kRows = 50;
  static constexpr int kCols = 80;

  explicit Video(Adapter adapter = Adapter::Vga, int rowsShown = 25);

  Adapter adapter() const { return adapter_; }
  /// BIOS video mode: 7 on a monochrome adapter, else 3.
  int mode() const { return adapter_ == Adapter::Mda ? 7 : 3; }
  int rowsShown() const { return rowsShown_; }

  /// BIOS line-mode switch: EGA 25 or 43, VGA 25 or 50 (more than 25 asks for the larger
  /// mode), nothing on older adapters. Also switches blinking off, so that the top bit of an
  /// attribute gives a bright background.
  void SetLineMode(int lines);

  bool blinking() const { return blinking_; }
  void SetBlinking(bool on) { blinking_ = on; }
  int border() const { return border_; }
  /// BIOS video service 0Bh: only 0..15 are taken.
  void SetBorder(int colour);

  /// Cells by 0-based row and column; reads outside give a blank, writes outside are dropped.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  void PutChar(int row, int col, std::uint8_t ch);
  void PutAttr(int row, int col, std::uint8_t attr);

  /// INT 10h functions 6 (up) and 7 (down): scrolls the 0-based rectangle by lines (0 clears
  /// it), filling with blanks in attr. The rectangle is clipped to video memory.
  void ScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
  void ScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attr);

  /// The text cursor (0-based); shown only while the line editor edits.
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  void SetCursor(int row, int col, bool visible);

  /// The scrolls made since the last call, when they add up to one scroll of one rectangle in
  /// one direction, so that a host can move what it already shows instead of sending it
  /// again. Nothing when there were none, or when they cannot be told as one: different
  /// rectangles or directions, a clear, a line-mode change. Each note is given once.
  std::optional<ScrollNote> TakeScroll();

  /// Grows whenever a cell, the line mode or the cursor changes, so a host can tell whether
  /// anything is left to show.
  std::uint64_t generation() const { return generation_; }

 private:
  void Scroll(int top, int left, int bottom, int right, int lines, std::uint8_t attr, bool up);
  void NoteScroll(const ScrollNote& note);

  Adapter adapter_;
  int rowsShown_;
  bool blinking_ = true;
  int border_ = 0;
  bool cursorVisible_ = false;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  std::uint64_t generation_ = 0;
  std::optional<ScrollNote> scroll_;  ///< since the last TakeScroll
  bool scrollMixed_ = false;          ///< scroll_ no longer tells what happened
  std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace zeb::pc
