// The mouse driver (INT 33h) in text mode: 8 x 8 mouse units per cell.
#pragma once

namespace pc {

class Mouse {
 public:
  explicit Mouse(bool present = true, int rows = 25) : present_(present) { Reset(rows); }

  bool present() const { return present_; }

  // Service 0: pointer hidden, whole screen as range, pointer in the middle.
  void Reset(int rows);
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool shown() const { return present_ && shown_; }

  // Position in mouse units; services 4, 7 and 8. The position always stays in the range.
  int x() const { return x_; }
  int y() const { return y_; }
  int row() const { return y_ / 8; }  // 0-based cell
  int col() const { return x_ / 8; }
  void SetPosition(int x, int y);
  void SetHorizontalRange(int min, int max);
  void SetVerticalRange(int min, int max);

  bool leftHeld() const { return left_; }
  bool rightHeld() const { return right_; }
  // A press is kept until it is taken, so a click whose release arrives before the program
  // looks is not lost.
  bool TakeLeftPress();
  bool TakeRightPress();

  // From the host: the real pointer is over a cell (0-based); buttons go down or up.
  void HostMoveToCell(int row, int col) { SetPosition(col * 8, row * 8); }
  void HostLeft(bool down);
  void HostRight(bool down);

 private:
  bool present_;
  bool shown_ = false;
  int x_ = 0, y_ = 0;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  bool left_ = false, right_ = false;
  bool leftPressed_ = false, rightPressed_ = false;
};

}  // namespace pc
