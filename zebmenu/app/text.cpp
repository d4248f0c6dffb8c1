#include "zebmenu/app/text.h"

#include <cstdint>
#include <optional>

#include "zebmenu/pc/cp437.h"

namespace zeb::app {

std::string ToCp437(std::string_view utf8) {
  static const std::uint8_t kReplacement = *pc::UnicodeToCp437(kReplacementCharacter);
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const pc::Utf8Char c = pc::DecodeUtf8(utf8);
    // Code page 437 shows glyphs for the control codes; in a text they are no characters.
    const bool control = c.code < 0x20 || c.code == 0x7F || (c.code >= 0x80 && c.code < 0xA0);
    std::optional<std::uint8_t> byte;
    if (c.status == pc::Utf8Char::kOk && !control) byte = pc::UnicodeToCp437(c.code);
    out += static_cast<char>(byte.value_or(kReplacement));
    utf8.remove_prefix(c.length);
  }
  return out;
}

std::string FromCp437(std::string_view cp437) {
  return pc::Cp437ToUtf8(cp437);
}

}  // namespace zeb::app
