// An emulated PC with the window stack as the start-up leaves it and an attribute block whose
// level colours tell apart: level L has frame style L % 5 + 1 and colour k = 0x10 (L + 1) + k.
#pragma once

#include <string>
#include <utility>

#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/machine.h"

// The seven codes of level L in that block.
constexpr int Colour(int level, int k) {
  return k == 1 ? level % 5 + 1 : 0x10 * (level + 1) + k;
}

class MenuPc {
 public:
  explicit MenuPc(zeb::pc::MachineConfig config = {}) : pc(std::move(config)) {
    PrepareUiState();
    UseTestBlock();  // no shadow
    for (int row = 1; row <= 50; ++row) zeb::PrintAt(row, 1, std::string(80, '\xb0'), 0x70);
  }

  zeb::host::HeadlessHost& script() { return pc.host; }
  int beeps() const { return static_cast<int>(pc.host.beeps().size()); }
  Screen now() const { return Snapshot(pc.machine.video); }

  zeb::host::HeadlessPc pc;
};
