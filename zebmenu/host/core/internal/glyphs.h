// Code page 437 bytes as the UTF-8 of their glyphs, so that no byte of video memory ever
// reaches a terminal, or the console the program leaves its last lines on, as a control code.
#pragma once

#include <cstdint>
#include <string_view>

namespace zeb::host {

// The glyph of a byte: the IBM graphics for 1-31 and 127 too; 0 and 255 are blanks.
std::string_view GlyphUtf8(std::uint8_t byte);

}  // namespace zeb::host
