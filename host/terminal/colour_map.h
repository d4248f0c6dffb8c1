// How a PC text attribute shows on a terminal: its colours as SGR sequences for the colour
// depth the terminal has, or bold, underline and reverse video on one without colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zeb::host::term {

enum class ColourDepth { NoColour, Eight, Sixteen, Palette256, TrueColour };

// From terminfo's colour count (negative when the entry names none), COLORTERM and TERM (both
// may be null).
ColourDepth DepthFor(int terminfoColours, const char* colorterm, const char* term);

// PC colours 0-15 as the VGA shows them, 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The nearest colours of the fixed part of the xterm palette (16-255): unlike 0-15 no theme
// redefines them, so the PC colours look the same everywhere.
inline constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                                  240, 63, 83, 87, 203, 207, 227, 231};

// PC order is I R G B, ANSI order I B G R.
constexpr int AnsiIndex(int pc) {
  return (pc & 0xA) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// What a cell looks like, in PC colours.
struct Style {
  int fg = 7;
  int bg = 0;
  bool underline = false;  // only the monochrome adapter underlines
  bool operator==(const Style&) const = default;
};

// mono: the monochrome adapter's look (grey, bright, underlined, inverse, hidden).
// blinking: bit 7 blinks (not shown) instead of brightening the background.
Style StyleFor(std::uint8_t attr, bool mono, bool blinking);

// Appends the SGR sequence that turns style from into to (nothing when they look the same);
// from == nullptr means the terminal's state is unknown, and everything is set.
void AppendSgr(std::string& out, const Style* from, const Style& to, ColourDepth depth);

}  // namespace zeb::host::term
