/*
 * Turns the emulated text screen into an RGB picture in one pass, keeping no state between calls.
 * The picture is sized from the rows shown and the font, filled with the border colour, and then
 * painted over cell by cell. A cell's attribute passes through the pointer's masks and then the
 * style lookup; glyph, cursor and underline decide which of the two resulting colours a pixel
 * gets.
 */
#include "zebmenu/host/vga/text_picture.h"

#include <algorithm>
#include <cstddef>

#include "zebmenu/host/vga/internal/line_graphics.h"
#include "zebmenu/pc/internal/colours.h"
#include "zebmenu/pc/mouse.h"

namespace zeb::host::vga {

namespace {

void Put(std::uint8_t* pixel, std::uint32_t rgb) {
  pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
  pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
  pixel[2] = static_cast<std::uint8_t>(rgb);
}

}  // namespace

Picture RenderText(const pc::Machine& machine, const ConsoleFont& font, const TextLook& look) {
  const pc::Video& video = machine.video;
  const pc::Mouse& mouse = machine.mouse;
  const bool mono = video.adapter() == pc::Adapter::Mda;
  const bool tall = font.height > 8;
  const int cellWidth = font.width + (tall ? 1 : 0);
  const int cellHeight = font.height;
  const int cursorRows = tall ? 2 : 1;
  const int rows = video.rowsShown();
  // A negative border would make the picture smaller than its cells and put writes outside the
  // buffer.
  const int border = std::max(look.border, 0);

  Picture picture;
  picture.width = pc::Video::kCols * cellWidth + 2 * border;
  picture.height = rows * cellHeight + 2 * border;
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  picture.rgb.resize(stride * static_cast<std::size_t>(picture.height));
  const std::uint32_t borderRgb = mono ? 0 : pc::kVgaRgb[video.border()];
  for (std::size_t at = 0; at < picture.rgb.size(); at += 3) Put(&picture.rgb[at], borderRgb);

  const bool pointerShown = look.pointer && mouse.shown();
  const bool cursorShown = look.cursor && video.cursorVisible();
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) {
      const pc::Cell cell = video.At(row, col);
      std::uint8_t attr = cell.attr;
      if (pointerShown && row == mouse.row() && col == mouse.col()) {
        // Masked before the style lookup, so the colours and the blink test both see the changed
        // attribute.
        attr = pc::PointerAttr(attr);
      }
      const pc::Style style = pc::StyleFor(attr, mono, video.blinking());
      const std::uint32_t fg = pc::kVgaRgb[style.fg];
      const std::uint32_t bg = pc::kVgaRgb[style.bg];
      const bool hidden = video.blinking() && (attr & 0x80) != 0 && !look.blinkPhaseOn;
      const bool cursorHere = cursorShown && row == video.cursorRow() && col == video.cursorCol();
      // The extra column shows the glyph's last one or nothing.
      const int extraFrom = LineDrawing(cell.ch) ? font.width - 1 : -1;
      for (int y = 0; y < cellHeight; ++y) {
        // In the blink's off phase the underline vanishes with its character. In 16-row cells the
        // cursor covers y 14 and 15.
        const bool solid = (cursorHere && y >= cellHeight - cursorRows) ||
                           (!hidden && style.underline && y == cellHeight - 1);
        // With an 8 x 16 font and no border, stride is 720 * 3 = 2160, so row 1, column 2 starts
        // at 16 * 2160 + 18 * 3 = 34614.
        std::uint8_t* pixel =
            &picture.rgb[static_cast<std::size_t>(border + row * cellHeight + y) * stride +
                         static_cast<std::size_t>(border + col * cellWidth) * 3];
        for (int x = 0; x < cellWidth; ++x, pixel += 3) {
          // Only the ninth column of an 8-pixel font's cell takes extraFrom; -1 lies outside the
          // glyph, so Pixel returns false.
          const int glyphX = x < font.width ? x : extraFrom;
          const bool on = solid || (!hidden && font.Pixel(cell.ch, glyphX, y));
          Put(pixel, on ? fg : bg);
        }
      }
    }
  }
  return picture;
}

}  // namespace zeb::host::vga
