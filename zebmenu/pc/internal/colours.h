// The colours of the PC's text modes: the sixteen the VGA shows, and the colours an attribute
// gives a cell on each adapter, the same on whatever shows the screen.
#pragma once

#include <array>
#include <cstdint>

namespace zeb::pc {

// PC colours 0-15 as the VGA shows them, 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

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

}  // namespace zeb::pc
