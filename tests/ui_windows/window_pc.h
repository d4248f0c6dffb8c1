// An emulated PC with the window stack set up as the start-up leaves it, over a screen full
// of a pattern, so that a window that does not give back exactly what it covered shows.
#pragma once

#include <array>
#include <string>

#include "host/headless/headless_host.h"
#include "pc/machine.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/windows.h"

using Screen = std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols>;

// A 53-byte attribute block: marker, six level records, shadow position, width and colour.
inline std::string TestBlock(int shadowPosition, int shadowWidth, int shadowColour) {
  std::string block = std::string("KALI") + "DORO";
  for (int level = 0; level <= 5; ++level) {
    block += static_cast<char>(level % 5 + 1);  // frame style
    for (int k = 2; k <= 7; ++k) block += static_cast<char>(0x10 * (level + 1) + k);
  }
  block += static_cast<char>(shadowPosition);
  block += static_cast<char>(shadowWidth);
  block += static_cast<char>(shadowColour);
  return block;
}

class WindowPc {
 public:
  explicit WindowPc(int lines = 25, pc::MachineConfig config = {}) : pc(std::move(config)) {
    ResetProgramState();
    ToolkitInit();
    S.FieldSep = "|";
    S.ScreenLines = S.StartLines = lines;
    S.WinRow[0] = 0;
    S.WinCol[0] = 0;
    S.WinHeight[0] = lines + 2;
    S.WinWidth[0] = 82;
    SelectWindow(0);
    Shadow(0, 0, 0);
    for (int row = 1; row <= 50; ++row) {
      std::string pattern;
      for (int col = 1; col <= 80; ++col) pattern += static_cast<char>('a' + (row + col) % 26);
      PrintAt(row, 1, pattern, (row + 3) % 16 + 0x10);
    }
  }

  // Sets the block's shadow bytes and the shadow integers taken from them.
  static void Shadow(int position, int width, int colour) {
    S.WorkingBlock = TestBlock(position, width, colour);
    S.shadowPosition = position;
    S.shadowWidth = width;
    S.shadowColour = colour;
  }

  Screen now() const {
    Screen screen;
    for (int r = 0; r < pc::Video::kRows; ++r) {
      for (int c = 0; c < pc::Video::kCols; ++c) screen[r * 80 + c] = pc.machine.video.At(r, c);
    }
    return screen;
  }
  static pc::Cell At(const Screen& screen, int row, int col) {
    return screen[(row - 1) * 80 + col - 1];
  }

  // Lets the host apply its next script step.
  void Step() { WaitForInput(0); }

  host::HeadlessPc pc;
};
