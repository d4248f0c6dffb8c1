// The VGA's 9-dot text modes give the line-drawing characters C0h to DFh a ninth column that
// repeats their eighth, so that their lines join from cell to cell; every other character's
// ninth column is background.
#pragma once

namespace zeb::host::vga {

constexpr bool LineDrawing(int ch) {
  return ch >= 0xC0 && ch <= 0xDF;
}

}  // namespace zeb::host::vga
