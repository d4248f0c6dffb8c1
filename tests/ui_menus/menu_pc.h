// An emulated PC with the window stack as the start-up leaves it and an attribute block whose
// level colours tell apart: level L has frame style L % 5 + 1 and colour k = 0x10 (L + 1) + k.
#pragma once

#include <array>
#include <string>

#include "host/headless/headless_host.h"
#include "pc/machine.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/windows.h"

using Screen = std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols>;

inline std::string TestBlock() {
  std::string block = std::string("KALI") + "DORO";
  for (int level = 0; level <= 5; ++level) {
    block += static_cast<char>(level % 5 + 1);
    for (int k = 2; k <= 7; ++k) block += static_cast<char>(0x10 * (level + 1) + k);
  }
  return block + std::string(3, '\0');
}

// The seven codes of level L in that block.
constexpr int Colour(int level, int k) {
  return k == 1 ? level % 5 + 1 : 0x10 * (level + 1) + k;
}

class MenuPc {
 public:
  explicit MenuPc(pc::MachineConfig config = {}) : pc(std::move(config)) {
    ResetProgramState();
    ToolkitInit();
    S.FieldSep = "|";
    S.WorkingBlock = TestBlock();
    S.ScreenLines = S.StartLines = 25;
    S.WinRow[0] = 0;
    S.WinCol[0] = 0;
    S.WinHeight[0] = 27;
    S.WinWidth[0] = 82;
    SelectWindow(0);
    for (int row = 1; row <= 50; ++row) PrintAt(row, 1, std::string(80, '\xb0'), 0x70);
  }

  host::HeadlessHost& script() { return pc.host; }
  int beeps() const { return static_cast<int>(pc.host.beeps().size()); }
  Screen now() const {
    Screen screen;
    for (int r = 0; r < pc::Video::kRows; ++r) {
      for (int c = 0; c < pc::Video::kCols; ++c) screen[r * 80 + c] = pc.machine.video.At(r, c);
    }
    return screen;
  }

  host::HeadlessPc pc;
};
