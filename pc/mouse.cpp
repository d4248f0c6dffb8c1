/*
 * Keeps the pointer inside a range of mouse units and turns button reports into presses. Position
 * and range changes all end in SetPosition, which clamps. A press waits in its flag until the
 * program takes it.
 */
#include "pc/mouse.h"

#include <algorithm>
#include <utility>

namespace pc {

void Mouse::Reset(int rows) {
  shown_ = false;
  minX_ = 0;
  maxX_ = 79 * 8;
  minY_ = 0;
  // 25 rows give 192, the last row's top; with rows below 1 the maximum stays at 0, as clamp
  // needs.
  maxY_ = (std::max(rows, 1) - 1) * 8;
  x_ = 40 * 8;
  y_ = (rows / 2) * 8;
  SetPosition(x_, y_);
}

void Mouse::SetPosition(int x, int y) {
  x_ = std::clamp(x, minX_, maxX_);
  y_ = std::clamp(y, minY_, maxY_);
}

void Mouse::SetHorizontalRange(int min, int max) {
  if (min > max) std::swap(min, max);
  minX_ = min;
  maxX_ = max;
  SetPosition(x_, y_);
}

void Mouse::SetVerticalRange(int min, int max) {
  if (min > max) std::swap(min, max);
  minY_ = min;
  maxY_ = max;
  SetPosition(x_, y_);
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

void Mouse::HostLeft(bool down) {
  // Repeated reports of a held button count as one press.
  if (down && !left_) leftPressed_ = true;
  left_ = down;
}

void Mouse::HostRight(bool down) {
  if (down && !right_) rightPressed_ = true;
  right_ = down;
}

}  // namespace pc
