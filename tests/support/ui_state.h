// What the user-interface tests share: the menu system's state a window, menu or dialog finds
// in a running program, an attribute block whose levels tell apart, and copies of the screen.
#pragma once

#include <array>
#include <string>

#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

using Screen = std::array<zeb::pc::Cell, zeb::pc::Video::kRows * zeb::pc::Video::kCols>;

inline Screen Snapshot(const zeb::pc::Video& video) {
  Screen screen;
  for (int r = 0; r < zeb::pc::Video::kRows; ++r) {
    for (int c = 0; c < zeb::pc::Video::kCols; ++c)
      screen[r * zeb::pc::Video::kCols + c] = video.At(r, c);
  }
  return screen;
}

// A 53-byte attribute block: marker, six level records, shadow position, width and colour.
// Level L has frame style L % 5 + 1 and colour k = 0x10 (L + 1) + k.
inline std::string TestBlock(int shadowPosition = 0, int shadowWidth = 0, int shadowColour = 0) {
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

// That block as the working block, with the shadow numbers the program keeps beside it.
inline void UseTestBlock(int shadowPosition = 0, int shadowWidth = 0, int shadowColour = 0) {
  zeb::Ui.WorkingBlock = TestBlock(shadowPosition, shadowWidth, shadowColour);
  zeb::Ui.shadowPosition = shadowPosition;
  zeb::Ui.shadowWidth = shadowWidth;
  zeb::Ui.shadowColour = shadowColour;
}

// The state after start-up: toolkit ready, fields split at "|", and the window stack at
// level 0 covering the whole screen of the given number of lines, frame included.
inline void PrepareUiState(int lines = 25) {
  zeb::ResetUiState();
  zeb::ToolkitInit();
  zeb::Ui.FieldSep = "|";
  zeb::Ui.ScreenLines = lines;
  zeb::Ui.WinRow[0] = 0;
  zeb::Ui.WinCol[0] = 0;
  zeb::Ui.WinHeight[0] = lines + 2;
  zeb::Ui.WinWidth[0] = 82;
  zeb::SelectWindow(0);
}

// The two key names the data file always holds, for buttons such as [ESC] and [RETURN].
inline void NameEscAndReturn() {
  zeb::Ui.KeyNames[1] =
      zeb::pc::keys::KeyBytes({zeb::pc::keys::Queued(zeb::pc::keys::kEsc.ch)}) + "ESC";
  zeb::Ui.KeyNames[2] =
      zeb::pc::keys::KeyBytes({zeb::pc::keys::Queued(zeb::pc::keys::kEnter.ch)}) + "RETURN";
}

// Fills all fifty rows with letters in colours that change from row to row, so that a window
// that does not give back exactly what it covered shows. colourShift picks the colours.
inline void FillWithPattern(int colourShift) {
  for (int row = 1; row <= 50; ++row) {
    std::string pattern;
    for (int col = 1; col <= 80; ++col) pattern += static_cast<char>('a' + (row + col) % 26);
    zeb::PrintAt(row, 1, pattern, (row + colourShift) % 16 + 0x10);
  }
}
