/*
 * Holds the text cells and counts changes, so a host can compare generation() with an earlier
 * value. Cell writes and scrolls all go through Put, which drops positions outside memory and
 * skips equal cells. Scrolls are also summed up in one note, which TakeScroll hands over and
 * clears.
 */
#include "zebmenu/pc/video.h"

#include <algorithm>

namespace zeb::pc {

Video::Video(Adapter adapter, int rowsShown)
    : adapter_(adapter), rowsShown_(std::clamp(rowsShown, 1, kRows)) {}

void Video::SetLineMode(int lines) {
  if (adapter_ == Adapter::Ega) {
    rowsShown_ = lines <= 25 ? 25 : 43;
  } else if (adapter_ == Adapter::Vga) {
    // Any count above 25 selects the larger mode: 30 gives 50 here and 43 on EGA.
    rowsShown_ = lines <= 25 ? 25 : 50;
  } else {
    return;
  }
  blinking_ = false;
  // The pending note can no longer describe the screen, so the next TakeScroll returns nothing.
  scrollMixed_ = true;
  ++generation_;
}

void Video::SetBorder(int colour) {
  if (colour < 0 || colour > 15) return;
  border_ = colour;
}

Cell Video::At(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return Cell{' ', 7};
  return cells_[row * kCols + col];
}

void Video::Put(int row, int col, Cell cell) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
  Cell& target = cells_[row * kCols + col];
  if (target == cell) return;
  target = cell;
  ++generation_;
}

void Video::PutChar(int row, int col, std::uint8_t ch) {
  Put(row, col, Cell{ch, At(row, col).attr});
}

void Video::PutAttr(int row, int col, std::uint8_t attr) {
  Put(row, col, Cell{At(row, col).ch, attr});
}

void Video::ScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  Scroll(top, left, bottom, right, lines, attr, true);
}

void Video::ScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  Scroll(top, left, bottom, right, lines, attr, false);
}

void Video::Scroll(int top, int left, int bottom, int right, int lines, std::uint8_t attr,
                   bool up) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kRows - 1);
  right = std::min(right, kCols - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // Tested after clipping, so lines is compared with the visible height; a full clear moves
  // nothing and cannot be noted as a scroll.
  if (lines <= 0 || lines >= height) {
    lines = height;  // 0 clears the whole rectangle
    scrollMixed_ = true;
  } else {
    NoteScroll(ScrollNote{top, left, bottom, right, lines, up});
  }
  // Starts at the edge the text moves towards, so each source row is read before it is
  // overwritten. Scrolling rows 2 to 5 up by 1 copies 3, 4 and 5 to 2, 3 and 4, then blanks 5.
  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int source = up ? row + lines : row - lines;
    for (int col = left; col <= right; ++col) {
      const bool inside = up ? source <= bottom : source >= top;
      Put(row, col, inside ? At(source, col) : Cell{' ', attr});
    }
  }
}

void Video::NoteScroll(const ScrollNote& note) {
  if (scrollMixed_) return;
  if (!scroll_) {
    scroll_ = note;
    return;
  }
  ScrollNote earlier = *scroll_;
  // Equal line counts make the comparison below look at rectangle and direction alone.
  earlier.lines = note.lines;
  const int lines = scroll_->lines + note.lines;
  // Only the same rectangle in the same direction adds up; once it has scrolled out
  // altogether, nothing of what was there is left to move.
  if (earlier != note || lines > note.bottom - note.top) {
    scrollMixed_ = true;
    return;
  }
  scroll_->lines = lines;
}

std::optional<ScrollNote> Video::TakeScroll() {
  std::optional<ScrollNote> note;
  if (!scrollMixed_) note = scroll_;
  scroll_.reset();
  scrollMixed_ = false;
  return note;
}

void Video::SetCursor(int row, int col, bool visible) {
  if (row == cursorRow_ && col == cursorCol_ && visible == cursorVisible_) return;
  cursorRow_ = row;
  cursorCol_ = col;
  cursorVisible_ = visible;
  ++generation_;
}

}  // namespace zeb::pc
