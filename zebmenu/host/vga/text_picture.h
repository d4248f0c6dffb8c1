/// @file
/// The text screen in pixels, as a VGA draws it from video memory and a font.
#pragma once

#include <cstdint>
#include <vector>

#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host::vga {

/// 8-bit RGB, 3 bytes a pixel, row after row from the top.
struct Picture {
  int width = 0;                                    ///< Pixels across.
  int height = 0;                                   ///< Pixels down.
  std::vector<std::uint8_t> rgb;                    ///< width * height * 3 bytes.
  bool operator==(const Picture&) const = default;  ///< The same size and pixels.
};

/// What the picture shows besides the cells. The host decides the moment (the cursor's and the
/// blinking characters' phases); the picture only draws it.
struct TextLook {
  bool cursor = false;       ///< the text cursor, where and when the video shows one
  bool pointer = false;      ///< the mouse pointer, where and when the driver shows it
  bool blinkPhaseOn = true;  ///< while blinking is on: characters with attribute bit 7 shown
  int border = 0;            ///< pixels of border (overscan) colour around the screen
};

/// The rows the video shows, 80 cells each, font.height pixels high. A font taller than 8
/// pixels gets cells one column wider than its glyphs, as the VGA's 9-dot text modes do: that
/// column repeats the glyph's last one for the line-drawing characters C0h to DFh and is
/// background for all others. 8-pixel fonts (43 and 50 lines) get cells as wide as the font.
///
/// Colours are the VGA palette. Attributes mean what they mean on the PC (see pc::StyleFor):
/// foreground bits 0-3, background bits 4-6, bit 7 a bright background while blinking is off,
/// else blink: the foreground is background in the off phase. On the monochrome adapter: grey
/// or white on black, black on grey for background 7 with foreground 0, black for other
/// foreground 0 attributes, and foreground 1 underlined on the cell's last pixel row; its
/// border is always black.
///
/// The text cursor fills the cell's last two pixel rows (one with a font of 8 pixels or less)
/// in the cell's foreground colour, whatever the blink phase. The mouse pointer is the cell
/// with the driver's masks applied (pc::PointerAttr), as on the terminal.
Picture RenderText(const pc::Machine& machine, const ConsoleFont& font, const TextLook& look = {});

}  // namespace zeb::host::vga
