// What a PC screen's colours are, known to the tests on their own: the attribute byte's
// fields, the VGA's sixteen colours, the monochrome adapter's looks, the ANSI colour order and
// the xterm palette. Expected colours are worked out from these facts, never taken from the
// program's tables, so that a wrong entry there cannot make its own test pass.
#pragma once

#include <array>
#include <cstdint>

namespace pcfacts {

// The VGA's default text colours, 0xRRGGBB: low intensity is 0xAA, the bright bit adds 0x55
// to every channel, and brown (6) has half the green.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// How a cell looks, in PC colours 0-15.
struct Look {
  int fg = 7;
  int bg = 0;
  bool underline = false;
};

// An attribute as the adapter shows it. In colour the low four bits are the foreground and
// the high four the background, whose top bit blinks the cell instead while blinking is on.
// The monochrome adapter has five looks: black on grey for foreground 0 on background 7,
// hidden (black) for any other foreground 0, else grey or, with bit 3, bright white, and
// underlined where the foreground's low three bits are 1.
constexpr Look LookOf(std::uint8_t attr, bool mono, bool blinking) {
  const int fg = attr & 0x0F;
  const int bg = blinking ? (attr >> 4) & 7 : attr >> 4;
  if (!mono) return {fg, bg, false};
  const int fgLow = attr & 7;
  const int bgLow = (attr >> 4) & 7;
  const bool bright = (attr & 8) != 0;
  if (fgLow == 0 && bgLow == 7) return {bright ? 8 : 0, bg == 15 ? 15 : 7, false};
  if (fgLow == 0) return {0, 0, false};
  return {bright ? 15 : 7, 0, fgLow == 1};
}

// The PC colour that ANSI colour n names (SGR 30+n, 90+n-8): ANSI counts black, red, green,
// yellow, blue, magenta, cyan, white, where the PC counts blue before red.
constexpr int PcOfAnsi(int ansi) {
  constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPc[ansi & 7] | (ansi & 8);
}

// xterm's 256-colour palette beyond its first sixteen: 16-231 a 6 x 6 x 6 cube of the levels
// 0, 95, 135, 175, 215, 255 (red slowest), 232-255 the greys 8, 18, ... 238.
constexpr std::uint32_t XtermRgb(int index) {
  if (index >= 232) {
    const auto v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return (v << 16) | (v << 8) | v;
  }
  constexpr std::uint32_t kLevels[] = {0, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
  const int i = index - 16;
  return (kLevels[i / 36] << 16) | (kLevels[(i / 6) % 6] << 8) | kLevels[i % 6];
}

constexpr int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The colour of xterm's fixed part (16-255) nearest to PC colour pc, the lowest on a tie.
constexpr int NearestXterm(int pc) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    if (Distance(XtermRgb(index), kVgaPalette[pc]) < Distance(XtermRgb(best), kVgaPalette[pc])) {
      best = index;
    }
  }
  return best;
}

inline constexpr std::array<int, 16> kNearestXterm = [] {
  std::array<int, 16> nearest{};
  for (int pc = 0; pc < 16; ++pc) nearest[static_cast<std::size_t>(pc)] = NearestXterm(pc);
  return nearest;
}();

}  // namespace pcfacts
