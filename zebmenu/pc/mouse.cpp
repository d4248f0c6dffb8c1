/*
 * Turns the cells and button changes a host reports into driver state in mouse units. The host's
 * cell is kept apart from the clamped position, so a left press can be tested against the range.
 * Presses and wheel notches stay stored until a Take method reads and clears them.
 */
#include "zebmenu/pc/mouse.h"

#include <algorithm>
#include <utility>

namespace zeb::pc {

void Mouse::Reset(int rows) {
  shown_ = false;
  wheel_ = 0;
  minX_ = 0;
  maxX_ = 79 * kUnitsPerCell;
  minY_ = 0;
  // 25 rows give 24 * 8 = 192; at least one row is assumed, so the maximum never falls below the
  // minimum, as std::clamp requires.
  maxY_ = (std::max(rows, 1) - 1) * kUnitsPerCell;
  SetPosition(40 * kUnitsPerCell, (rows / 2) * kUnitsPerCell);
}

void Mouse::Place(int x, int y) {
  x_ = std::clamp(x, minX_, maxX_);
  y_ = std::clamp(y, minY_, maxY_);
}

void Mouse::SetPosition(int x, int y) {
  Place(x, y);
  hostRow_ = row();
  hostCol_ = col();
}

void Mouse::SetHorizontalRange(int min, int max) {
  if (min > max) std::swap(min, max);
  minX_ = min;
  maxX_ = max;
  // A narrower range pulls the pointer in at once, while hostCol_ keeps the real pointer's column.
  Place(x_, y_);
}

void Mouse::SetVerticalRange(int min, int max) {
  if (min > max) std::swap(min, max);
  minY_ = min;
  maxY_ = max;
  Place(x_, y_);
}

bool Mouse::TakeLeftPress() {
  const bool pressed = leftPressed_;
  leftPressed_ = false;
  return pressed;
}

bool Mouse::TakeRightPress() {
  const bool pressed = rightPressed_;
  rightPressed_ = false;
  return pressed;
}

void Mouse::HostMoveToCell(int row, int col) {
  hostRow_ = row;
  hostCol_ = col;
  Place(col * kUnitsPerCell, row * kUnitsPerCell);
}

// With maxX_ 12, column 1 counts (8 stays 8, cell 1), but column 2 does not (16 becomes 12, cell
// 1).
bool Mouse::PressCounts() {
  const int x = hostCol_ * kUnitsPerCell;
  const int y = hostRow_ * kUnitsPerCell;
  // A cell counts when some mouse unit of it lies in the range.
  const bool inside = std::clamp(x, minX_, maxX_) / kUnitsPerCell == hostCol_ &&
                      std::clamp(y, minY_, maxY_) / kUnitsPerCell == hostRow_;
  if (inside) Place(x, y);
  return inside;
}

void Mouse::HostLeft(bool down) {
  if (down && !left_) {
    // left_ stays false here, so a repeated down report is tested again.
    if (!PressCounts()) return;
    leftPressed_ = true;
  }
  left_ = down;
}

void Mouse::HostRight(bool down) {
  if (down && !right_) rightPressed_ = true;
  right_ = down;
}

void Mouse::HostWheel(int notches) {
  // Far more notches than anyone turns between two looks; the sum can never overflow.
  wheel_ = std::clamp(wheel_ + notches, -1000, 1000);
}

int Mouse::TakeWheel() {
  return std::exchange(wheel_, 0);
}

}  // namespace zeb::pc
