#include "state/run_length.h"

#include <cstdint>
#include <cstring>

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
