// How a PC text attribute shows on a terminal: its colours as SGR sequences for the colour
// depth the terminal has, or bold, underline and reverse video on one without colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "zebmenu/pc/internal/colours.h"

namespace zeb::host::term {

// The terminal shows a cell in the colours the PC gives its attribute.
using pc::Style;

enum class ColourDepth { NoColour, Eight, Sixteen, Palette256, TrueColour };

// From terminfo's colour count (negative when the entry names none), COLORTERM and TERM (both
// may be null).
ColourDepth DepthFor(int terminfoColours, const char* colorterm, const char* term);

// The nearest colours of the fixed part of the xterm palette (16-255): unlike 0-15 no theme
// redefines them, so the PC colours look the same everywhere.
inline constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                                  240, 63, 83, 87, 203, 207, 227, 231};

// PC order is I R G B, ANSI order I B G R.
constexpr int AnsiIndex(int pc) {
  return (pc & 0xA) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// Appends the SGR sequence that turns style from into to (nothing when they look the same);
// from == nullptr means the terminal's state is unknown, and everything is set.
void AppendSgr(std::string& out, const Style* from, const Style& to, ColourDepth depth);

}  // namespace zeb::host::term
