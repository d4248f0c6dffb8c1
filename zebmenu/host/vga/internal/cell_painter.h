// The text screen painted into 32-bit pixels of any format, as RenderText draws it, with a
// table of each glyph row's pixels; it remembers what every cell shows, so that after a change
// only the rows whose cells changed are painted again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/text_picture.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host::vga {

class CellPainter {
 public:
  // palette: the sixteen VGA colours as pixels of the target's format.
  explicit CellPainter(const std::array<std::uint32_t, 16>& palette) : palette_(palette) {}

  struct Rows {
    int first = 0, last = -1;  // text rows; none when first > last
    bool empty() const { return first > last; }
  };
  // Takes in what the screen shows now (with font, as look says, without border); the runs of
  // rows whose cells look different since the last time, in order, all rows in one when the
  // font, the number of rows or the adapter's way of showing attributes changed.
  std::vector<Rows> Update(const pc::Machine& machine, const ConsoleFont& font,
                           const TextLook& look);
  // Paints the text rows rows.first .. rows.last, the first of them at pixels (pitch bytes
  // from one pixel row to the next).
  void Paint(Rows rows, std::uint32_t* pixels, int pitch) const;

  int width() const { return pc::Video::kCols * cellWidth_; }
  int height() const { return rows_ * cellHeight_; }

 private:
  struct Look {
    std::uint8_t ch = 0, attr = 0;  // the attribute as shown: the pointer's masks applied
    bool cursor = false;
    bool hidden = false;  // a blinking character in its off phase
    bool operator==(const Look&) const = default;
  };
  void BuildRowTable(const ConsoleFont& font);

  std::array<std::uint32_t, 16> palette_;
  const ConsoleFont* font_ = nullptr;
  int cellWidth_ = 9, cellHeight_ = 16, rows_ = 0;
  bool mono_ = false, blinking_ = false;
  std::vector<Look> looks_;
  // For a glyph row's bits (and whether the character draws lines, which repeat the last
  // column in the ninth), a mask for each pixel of the cell: all ones where the pixel is on.
  std::vector<std::uint32_t> rowMasks_;
};

}  // namespace zeb::host::vga
