#include "zebmenu/ui/helpers.h"

#include <algorithm>
#include <cstring>

#include "zebmenu/ui/ui_state.h"

namespace zeb {

int PickColour(int colour, int monoColour) {
  return Ui.MonoMode == 1 ? monoColour : colour;
}

std::string ZeroPad(std::int32_t number, int width) {
  if (width <= 0) return {};
  const auto magnitude = static_cast<std::int64_t>(number) < 0 ? -static_cast<std::int64_t>(number)
                                                               : static_cast<std::int64_t>(number);
  const std::string padded =
      std::string(static_cast<std::size_t>(width), '0') + std::to_string(magnitude);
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
    value = std::min(value * 10 + (text[i] - '0'), 32767);
  }
  return value;
}

std::string NextField() {
  if (Ui.FieldSep.empty()) return {};
  const auto at = Ui.ParseBuffer.find(Ui.FieldSep);
  if (at == std::string::npos) return {};
  std::string field = Ui.ParseBuffer.substr(0, at);
  Ui.ParseBuffer.erase(0, at + Ui.FieldSep.size());
  return field;
}

bool IsRunCount(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  return b >= 2 && b <= 31;
}

// Where the next count byte is, from p on. Most text has none, so eight bytes are looked at
// together: a word that holds no byte below 32 is passed over at once.
const char* NextRunCount(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  while (end - p >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if (((word - 0x20 * kOnes) & ~word & kHigh) != 0) break;
    p += 8;
  }
  while (p < end && !IsRunCount(*p)) ++p;
  return p;
}

void ExpandRunsInto(std::string_view coded, std::string& out) {
  out.clear();
  const char* p = coded.data();
  const char* const end = p + coded.size();
  while (p < end) {
    const char* count = NextRunCount(p, end);
    out.append(p, static_cast<std::size_t>(count - p));
    p = count;
    if (p == end) break;
    if (*p == 2) {
      if (end - p < 3) break;
      out.append(static_cast<std::uint8_t>(p[1]), p[2]);
      p += 3;
    } else {
      if (end - p < 2) break;
      out.append(static_cast<std::uint8_t>(*p), p[1]);
      p += 2;
    }
  }
}

std::string ExpandRuns(std::string_view coded) {
  std::string out;
  ExpandRunsInto(coded, out);
  return out;
}

}  // namespace zeb
