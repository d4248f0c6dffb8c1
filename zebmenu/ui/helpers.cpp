/*
 * Formats, trims and parses short texts and picks colours. NextField works through Ui.ParseBuffer,
 * removing each field with its separator, so repeated calls walk along the text.
 */
#include "zebmenu/ui/helpers.h"

#include <algorithm>

#include "zebmenu/ui/ui_state.h"

namespace zeb {

int PickColour(int colour, int monoColour) {
  return Ui.MonoMode == 1 ? monoColour : colour;
}

std::string ZeroPad(std::int32_t number, int width) {
  if (width <= 0) return {};
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const auto magnitude = static_cast<std::int64_t>(number) < 0 ? -static_cast<std::int64_t>(number)
                                                               : static_cast<std::int64_t>(number);
  const std::string padded =
      std::string(static_cast<std::size_t>(width), '0') + std::to_string(magnitude);
  // Longer numbers lose their leading digits: 1234 at width 2 becomes "001234" and then "34",
  // while -5 at width 3 gives "005".
  return padded.substr(padded.size() - static_cast<std::size_t>(width));
}

std::string TrimBoth(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

int LeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping at every digit keeps the product small however long the digit run is: at most 32767
    // * 10 + 9.
    value = std::min(value * 10 + (text[i] - '0'), 32767);
  }
  return value;
}

std::string NextField() {
  // An empty separator would be found at position 0 and yield empty fields without ever shortening
  // the buffer.
  if (Ui.FieldSep.empty()) return {};
  const auto at = Ui.ParseBuffer.find(Ui.FieldSep);
  if (at == std::string::npos) return {};
  std::string field = Ui.ParseBuffer.substr(0, at);
  Ui.ParseBuffer.erase(0, at + Ui.FieldSep.size());
  return field;
}

}  // namespace zeb
