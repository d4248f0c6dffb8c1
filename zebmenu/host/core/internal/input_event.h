// A key or a mouse report as a host has taken it from whatever the user typed and pointed
// with, on its way into the PC.
#pragma once

#include "zebmenu/pc/keyboard.h"

namespace zeb::host {

struct MouseReport {
  // The wheel comes as presses of buttons 4 and 5: a notch away from the user, or towards.
  enum class Action { Move, LeftDown, LeftUp, RightDown, RightUp, AllUp, WheelUp, WheelDown };
  Action action = Action::Move;
  int row = 0;  // 0-based cell under the pointer
  int col = 0;
  bool operator==(const MouseReport&) const = default;
};

struct InputEvent {
  // Suspend: the user asked the terminal to stop the program (Ctrl+Z), for the shell's job
  // control; it never reaches the PC, whose keyboard has no such key.
  enum class Kind { Key, Mouse, Suspend };
  Kind kind = Kind::Key;
  pc::Key key{};
  MouseReport mouse{};
  bool operator==(const InputEvent&) const = default;
};

}  // namespace zeb::host
