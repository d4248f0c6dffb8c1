/// @file
/// The mouse driver (INT 33h) in text mode: 8 x 8 mouse units per cell.
#pragma once

#include <cstdint>

namespace zeb::pc {

/// The attribute of the cell under the driver's text pointer: its screen mask 77FFh keeps the
/// character and clears blink and brightness, its cursor mask 7700h then turns both colours
/// round.
constexpr std::uint8_t PointerAttr(std::uint8_t attr) {
  return static_cast<std::uint8_t>((attr & 0x77) ^ 0x77);
}

/// The mouse driver as a program sees it through INT 33h, fed by the host with the real
/// pointer's cell and buttons.
class Mouse {
 public:
  static constexpr int kUnitsPerCell = 8;  ///< Mouse units per cell, across and down.

  /// A driver (or none: present false) on a screen of rows text rows, reset.
  explicit Mouse(bool present = true, int rows = 25) : present_(present) { Reset(rows); }

  bool present() const { return present_; }  ///< Whether there is a mouse at all.

  /// Service 0: pointer hidden, whole screen as range, pointer in the middle.
  void Reset(int rows);
  void Show() { shown_ = true; }                     ///< Service 1: the pointer shows.
  void Hide() { shown_ = false; }                    ///< Service 2: the pointer hides.
  bool shown() const { return present_ && shown_; }  ///< Whether the pointer shows.

  /// Position in mouse units; services 4, 7 and 8. The position always stays in the range.
  int x() const { return x_; }
  int y() const { return y_; }                    ///< See x().
  int row() const { return y_ / kUnitsPerCell; }  ///< The pointer's cell row, 0-based.
  int col() const { return x_ / kUnitsPerCell; }  ///< The pointer's cell column, 0-based.
  /// The program puts the pointer there; until the host reports a move, the real pointer is
  /// taken to be there too.
  void SetPosition(int x, int y);
  /// Service 7: the columns the pointer may reach, in mouse units.
  void SetHorizontalRange(int min, int max);
  /// Service 8: the rows the pointer may reach, in mouse units.
  void SetVerticalRange(int min, int max);
  ///@{
  /// The range as services 7 and 8 set it last, in mouse units.
  int minX() const { return minX_; }
  int maxX() const { return maxX_; }
  int minY() const { return minY_; }
  int maxY() const { return maxY_; }
  ///@}

  bool leftHeld() const { return left_; }    ///< Whether the left button is down now.
  bool rightHeld() const { return right_; }  ///< Whether the right button is down now.
  /// A press is kept until it is taken, so a click whose release arrives before the program
  /// looks is not lost.
  bool TakeLeftPress();
  bool TakeRightPress();  ///< The same for the right button.

  /// From the host: the real pointer is over a cell (0-based); the driver's pointer goes to the
  /// nearest cell of its range. Buttons go down or up.
  void HostMoveToCell(int row, int col);
  /// A left press while the real pointer is outside the range is dropped: on a PC the pointer
  /// could never be there, and what lies at the edge it was pushed to was not clicked. A
  /// release always counts, so that a button pressed inside and let go outside is not held for
  /// ever.
  void HostLeft(bool down);
  /// The right button means ESC wherever the pointer is, so its press counts anywhere.
  void HostRight(bool down);
  /// The wheel turned by notches, towards the user when positive; kept until taken, as a
  /// driver with a wheel keeps its count until the program asks.
  void HostWheel(int notches);
  int TakeWheel();  ///< The notches turned since the last call.

 private:
  void Place(int x, int y);
  /// True when the real pointer lies in the range; the driver's pointer is put on it then.
  bool PressCounts();

  bool present_;
  bool shown_ = false;
  int x_ = 0, y_ = 0;
  int hostRow_ = 0, hostCol_ = 0;  ///< where the real pointer is, in cells
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  bool left_ = false, right_ = false;
  bool leftPressed_ = false, rightPressed_ = false;
  int wheel_ = 0;
};

}  // namespace zeb::pc
