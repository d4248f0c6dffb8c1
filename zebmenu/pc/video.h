/// @file
/// Text video memory of 50 x 80 cells and the adapter that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zeb::pc {

/// The PC's video adapter: monochrome (MDA, video mode 7), CGA, EGA (25 or 43 lines) or VGA
/// (25 or 50 lines).
enum class Adapter { Mda, Cga, Ega, Vga };

/// One character cell of the text screen.
struct Cell {
  std::uint8_t ch = ' ';  ///< The character, code page 437.
  /// The attribute: background * 16 + foreground (the top bit a bright background while
  /// blinking is off).
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;  ///< Same character and attribute.
};

/// A scroll of a rectangle (0-based, inclusive, inside video memory) by a number of lines.
struct ScrollNote {
  ///@{
  /// The rectangle's rows and columns, 0-based and inclusive.
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  ///@}
  int lines = 0;   ///< 1 to one less than the rectangle's height
  bool up = true;  ///< Up (INT 10h function 6) or down (function 7).
  bool operator==(const ScrollNote&) const = default;  ///< The same scroll.
};

/// The text video memory: 50 rows of 80 cells, of which the line mode shows the first 25, 43
/// or 50, with the border colour, the blinking bit and the text cursor.
class Video {
 public:
  static constexpr int kRows = 50;  ///< Rows of video memory.
  static constexpr int kCols = 80;  ///< Columns of video memory.

  /// Blank cells in attribute 7, rowsShown of them shown.
  explicit Video(Adapter adapter = Adapter::Vga, int rowsShown = 25);

  Adapter adapter() const { return adapter_; }  ///< The adapter.
  /// BIOS video mode: 7 on a monochrome adapter, else 3.
  int mode() const { return adapter_ == Adapter::Mda ? 7 : 3; }
  int rowsShown() const { return rowsShown_; }  ///< The rows the line mode shows.

  /// BIOS line-mode switch: EGA 25 or 43, VGA 25 or 50 (more than 25 asks for the larger
  /// mode), nothing on older adapters. Also switches blinking off, so that the top bit of an
  /// attribute gives a bright background.
  void SetLineMode(int lines);

  /// Whether the attribute's top bit blinks (on) or gives a bright background (off).
  bool blinking() const { return blinking_; }
  void SetBlinking(bool on) { blinking_ = on; }  ///< See blinking().
  int border() const { return border_; }         ///< The border colour, 0 to 15.
  /// BIOS video service 0Bh: only 0..15 are taken.
  void SetBorder(int colour);

  /// Cells by 0-based row and column; reads outside give a blank, writes outside are dropped.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);              ///< Writes a cell (see At).
  void PutChar(int row, int col, std::uint8_t ch);    ///< Writes a cell's character only.
  void PutAttr(int row, int col, std::uint8_t attr);  ///< Writes a cell's attribute only.

  /// INT 10h functions 6 (up) and 7 (down): scrolls the 0-based rectangle by lines (0 clears
  /// it), filling with blanks in attr. The rectangle is clipped to video memory.
  ///@{
  void ScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
  void ScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
  ///@}

  /// The text cursor (0-based); shown only while the line editor edits.
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return cursorRow_; }     ///< The cursor's row, 0-based.
  int cursorCol() const { return cursorCol_; }     ///< The cursor's column, 0-based.
  void SetCursor(int row, int col, bool visible);  ///< Places and shows or hides the cursor.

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
