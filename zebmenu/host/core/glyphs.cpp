#include "zebmenu/host/core/internal/glyphs.h"

#include <array>
#include <string>

#include "zebmenu/pc/cp437.h"

namespace zeb::host {

namespace {

struct GlyphTable {
  GlyphTable() {
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<std::uint8_t>(byte);
      // A plain blank rather than a no-break space: some terminals draw U+00A0 oddly.
      utf8[byte] = b == 0 || b == 255 ? std::string(" ") : pc::Cp437ToUtf8(std::string(1, b));
    }
  }
  std::array<std::string, 256> utf8;
};

}  // namespace

std::string_view GlyphUtf8(std::uint8_t byte) {
  static const GlyphTable table;
  return table.utf8[byte];
}

}  // namespace zeb::host
