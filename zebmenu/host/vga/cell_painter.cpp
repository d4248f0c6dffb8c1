/*
 * Turns the text screen into 32-bit pixels in two steps, so that unchanged rows need no drawing.
 * Update compares each cell's look with the one it remembered and returns the ranges of rows that
 * differ; Paint then draws such a range from the remembered looks alone, without the machine.
 * Update therefore has to run first, and its ranges have to be painted, since it reports a change
 * only once. The font is kept by address and must stay alive for Paint.
 */
#include "zebmenu/host/vga/internal/cell_painter.h"

#include <algorithm>

#include "zebmenu/host/vga/internal/line_graphics.h"
#include "zebmenu/pc/internal/colours.h"
#include "zebmenu/pc/mouse.h"

namespace zeb::host::vga {

// Needs cellWidth_ already set for this font. The second half of the table carries a glyph's last
// column into the extra one: with a font 8 wide in a cell of 9, bits 0x01 light only x = 7 in the
// first half, but x = 7 and 8 in the second, so that horizontal lines join.
void CellPainter::BuildRowTable(const ConsoleFont& font) {
  rowMasks_.assign(2 * 256 * static_cast<std::size_t>(cellWidth_), 0);
  for (int lines = 0; lines < 2; ++lines) {
    for (int bits = 0; bits < 256; ++bits) {
      std::uint32_t* masks =
          &rowMasks_[(static_cast<std::size_t>(lines) * 256 + static_cast<std::size_t>(bits)) *
                     static_cast<std::size_t>(cellWidth_)];
      for (int x = 0; x < cellWidth_; ++x) {
        const int glyphX = x < font.width ? x : lines != 0 ? font.width - 1 : -1;
        const bool on = glyphX >= 0 && (bits & (0x80 >> glyphX)) != 0;
        masks[x] = on ? 0xFFFFFFFFU : 0;
      }
    }
  }
}

std::vector<CellPainter::Rows> CellPainter::Update(const pc::Machine& machine,
                                                   const ConsoleFont& font, const TextLook& look) {
  const pc::Video& video = machine.video;
  const pc::Mouse& mouse = machine.mouse;
  const int rows = video.rowsShown();
  const bool mono = video.adapter() == pc::Adapter::Mda;
  const bool tall = font.height > 8;
  // An 8x16 font gets cells 9 pixels wide, an 8x8 font cells of 8.
  const int cellWidth = font.width + (tall ? 1 : 0);
  // Any of these alters cells whose character and attribute stayed the same, so comparing looks
  // would miss it.
  const bool all = &font != font_ || rows != rows_ || mono != mono_ ||
                   video.blinking() != blinking_ || cellWidth != cellWidth_ ||
                   font.height != cellHeight_;
  if (all) {
    font_ = &font;
    rows_ = rows;
    mono_ = mono;
    blinking_ = video.blinking();
    cellWidth_ = cellWidth;
    cellHeight_ = font.height;
    BuildRowTable(font);
    looks_.assign(static_cast<std::size_t>(rows) * pc::Video::kCols, Look{});
  }
  const bool pointerShown = look.pointer && mouse.shown();
  const bool cursorShown = look.cursor && video.cursorVisible();
  std::vector<Rows> changed;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) {
      const pc::Cell cell = video.At(row, col);
      Look now{cell.ch, cell.attr,
               cursorShown && row == video.cursorRow() && col == video.cursorCol(), false};
      if (pointerShown && row == mouse.row() && col == mouse.col()) {
        now.attr = pc::PointerAttr(now.attr);
      }
      // Taken after the pointer has changed the attribute. A new blink phase thus alters only
      // cells with bit 7 set, and only their rows are reported.
      now.hidden = video.blinking() && (now.attr & 0x80) != 0 && !look.blinkPhaseOn;
      Look& before =
          looks_[static_cast<std::size_t>(row) * pc::Video::kCols + static_cast<std::size_t>(col)];
      if (!all && before == now) continue;
      before = now;
      // Neighbouring rows share a range: changes in rows 3, 4 and 6 give 3-4 and 6-6.
      if (changed.empty() || changed.back().last < row - 1) changed.push_back(Rows{row, row});
      changed.back().last = row;
    }
  }
  if (all) changed.assign(1, Rows{0, rows - 1});
  return changed;
}

// The buffer starts at the top of rows.first, not of the screen, and pitch counts bytes.
void CellPainter::Paint(Rows rows, std::uint32_t* pixels, int pitch) const {
  if (font_ == nullptr) return;
  const ConsoleFont& font = *font_;
  const int cursorRows = cellHeight_ > 8 ? 2 : 1;
  const auto width = static_cast<std::size_t>(cellWidth_);
  for (int row = std::max(rows.first, 0); row <= std::min(rows.last, rows_ - 1); ++row) {
    for (int col = 0; col < pc::Video::kCols; ++col) {
      const Look& look =
          looks_[static_cast<std::size_t>(row) * pc::Video::kCols + static_cast<std::size_t>(col)];
      const pc::Style style = pc::StyleFor(look.attr, mono_, blinking_);
      const std::uint32_t fg = palette_[static_cast<std::size_t>(style.fg & 15)];
      const std::uint32_t bg = palette_[static_cast<std::size_t>(style.bg & 15)];
      const std::uint32_t flip = fg ^ bg;
      const std::size_t lines = LineDrawing(look.ch) ? 1 : 0;
      const std::size_t glyph =
          static_cast<std::size_t>(look.ch) * static_cast<std::size_t>(cellHeight_);
      for (int y = 0; y < cellHeight_; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(
                        reinterpret_cast<std::uint8_t*>(pixels) +
                        static_cast<std::ptrdiff_t>((row - rows.first) * cellHeight_ + y) * pitch) +
                    static_cast<std::size_t>(col) * width;
        // The cursor shows even over a character blinked off, while the underline vanishes with
        // it.
        const bool solid = (look.cursor && y >= cellHeight_ - cursorRows) ||
                           (!look.hidden && style.underline && y == cellHeight_ - 1);
        if (solid) {
          std::fill_n(out, width, fg);
          continue;
        }
        const std::size_t at = glyph + static_cast<std::size_t>(y);
        const std::size_t bits = !look.hidden && at < font.bits.size() ? font.bits[at] : 0;
        const std::uint32_t* masks = &rowMasks_[(lines * 256 + bits) * width];
        // A full mask turns bg into fg, a zero mask leaves bg, without a branch per pixel.
        for (std::size_t x = 0; x < width; ++x) out[x] = bg ^ (flip & masks[x]);
      }
    }
  }
}

}  // namespace zeb::host::vga
