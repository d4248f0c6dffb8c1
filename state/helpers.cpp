/*
 * Small helpers for colours, numbers and coded texts. NextField consumes the shared parse buffer
 * from the front, so the order of its calls decides which field each caller gets.
 */
#include "state/helpers.h"

#include <algorithm>

#include "state/program_state.h"

int PickColour(int colour, int monoColour) {
  return S.MonoMode == 1 ? monoColour : colour;
}

std::string ZeroPad(std::int32_t number, int width) {
  if (width <= 0) return {};
  // Widened first, because the lowest 32-bit number has no positive counterpart. The sign is
  // dropped.
  const auto magnitude = static_cast<std::int64_t>(number) < 0 ? -static_cast<std::int64_t>(number)
                                                               : static_cast<std::int64_t>(number);
  const std::string padded =
      std::string(static_cast<std::size_t>(width), '0') + std::to_string(magnitude);
  // Keeps the last digits: 2026 in width 2 gives 26.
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
    // Capped at each digit, so a long number cannot overflow. Blank text gives 0.
    value = std::min(value * 10 + (text[i] - '0'), 32767);
  }
  return value;
}

std::string NextField() {
  if (S.FieldSep.empty()) return {};
  const auto at = S.ParseBuffer.find(S.FieldSep);
  // Text without a closing separator stays in the buffer.
  if (at == std::string::npos) return {};
  std::string field = S.ParseBuffer.substr(0, at);
  S.ParseBuffer.erase(0, at + S.FieldSep.size());
  return field;
}

void ExpandRunsInto(std::string_view coded, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < coded.size()) {
    const auto b = static_cast<std::uint8_t>(coded[i]);
    // Byte 2 is followed by a count and a character; bytes 3 to 31 are the count themselves, so 5
    // and x give xxxxx. A run cut off by the end is dropped.
    if (b == 2) {
      if (i + 2 >= coded.size()) break;
      out.append(static_cast<std::uint8_t>(coded[i + 1]), coded[i + 2]);
      i += 3;
    } else if (b >= 3 && b <= 31) {
      if (i + 1 >= coded.size()) break;
      out.append(b, coded[i + 1]);
      i += 2;
    } else {
      out += coded[i];
      ++i;
    }
  }
}

std::string ExpandRuns(std::string_view coded) {
  std::string out;
  ExpandRunsInto(coded, out);
  return out;
}
