// An emulated PC with the window stack set up as the start-up leaves it, over a screen full
// of a pattern, so that a window that does not give back exactly what it covered shows.
#pragma once

#include <utility>

#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/machine.h"

class WindowPc {
 public:
  explicit WindowPc(int lines = 25, zeb::pc::MachineConfig config = {}) : pc(std::move(config)) {
    PrepareUiState(lines);
    UseTestBlock();  // no shadow
    FillWithPattern(3);
  }

  Screen now() const { return Snapshot(pc.machine.video); }
  static zeb::pc::Cell At(const Screen& screen, int row, int col) {
    return screen[(row - 1) * 80 + col - 1];
  }

  // Lets the host apply its next script step.
  void Step() { zeb::WaitForInput(0); }

  zeb::host::HeadlessPc pc;
};
