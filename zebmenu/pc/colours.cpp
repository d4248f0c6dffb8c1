#include "zebmenu/pc/internal/colours.h"

namespace zeb::pc {

Style StyleFor(std::uint8_t attr, bool mono, bool blinking) {
  const int fg = attr & 0x0F;
  const int bg = blinking ? (attr >> 4) & 7 : attr >> 4;
  if (!mono) return Style{fg, bg, false};
  // The monochrome adapter knows normal, bright, underlined (foreground 1), inverse
  // (grey background, black foreground) and hidden (black on black).
  const int fg3 = attr & 7;
  const int bg3 = (attr >> 4) & 7;
  if (bg3 == 7 && fg3 == 0) return Style{attr & 8 ? 8 : 0, bg == 15 ? 15 : 7, false};
  if (fg3 == 0) return Style{0, 0, false};
  return Style{attr & 8 ? 15 : 7, 0, fg3 == 1};
}

}  // namespace zeb::pc
