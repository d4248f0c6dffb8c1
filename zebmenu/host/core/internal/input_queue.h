// Input on its way into the emulated PC, taken as the PC takes keys and mouse moves, whatever
// the host took it from.
#pragma once

#include <deque>
#include <vector>

#include "zebmenu/host/core/internal/input_event.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host {

class InputQueue {
 public:
  // What the host has taken in. Keys that came in one burst (a paste, a held key) go into the
  // BIOS buffer as fast as the program takes them. Ctrl+Break empties the buffer and goes in
  // at once, as the BIOS's keyboard interrupt does, so that the next key read sees it. Of mouse
  // moves in a row only the last is kept.
  void Add(pc::Machine& machine, const std::vector<InputEvent>& events);
  // Moves into the machine what it can take now; true when something was applied, here or by
  // a Ctrl+Break since the last call.
  bool Deliver(pc::Machine& machine);
  // The program has beeped, as it does at a key it refuses, and took no keys meanwhile: those
  // the BIOS buffer has no room for are dropped, as a full buffer drops them on the PC, so
  // that refused keys typed ahead never keep the program busy for longer than fifteen beeps.
  // Mouse reports are kept.
  void Beeped(const pc::Machine& machine);

 private:
  std::deque<InputEvent> pending_;  // not yet taken by the machine
  int keys_ = 0;                    // the keys among them
  bool broke_ = false;              // a Ctrl+Break has gone in since the last delivery
};

}  // namespace zeb::host
