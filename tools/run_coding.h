// The run-length coding both data builders write: three or more equal characters become
// count and character (3..31) or byte 2, count, character (32 and more), the way the program
// expands them. The formats differ in the counts they can carry, so each gives its rules.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tools {

struct RunRules {
  // The largest count one run may say.
  std::size_t longestCount = 255;
  // Leave out the counts 10, 13 and 26, which a reader of DOS text takes for a line end or
  // the end of the file: such a run is coded one shorter and its last character written plain.
  bool avoidTextControls = false;
};

inline std::string EncodeRuns(std::string_view line, const RunRules& rules) {
  constexpr std::size_t kShortestRun = 3;
  constexpr std::size_t kFirstLongCount = 32;  // below it the count byte is the code itself
  const auto isTextControl = [](std::size_t count) {
    return count == 10 || count == 13 || count == 26;
  };
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    std::size_t run = 1;
    while (i + run < line.size() && line[i + run] == c) ++run;
    i += run;
    while (run >= kShortestRun) {
      std::size_t part = std::min(run, rules.longestCount);
      if (rules.avoidTextControls && isTextControl(part)) --part;
      if (part >= kFirstLongCount) out += '\x02';
      out += static_cast<char>(part);
      out += c;
      run -= part;
    }
    out.append(run, c);
  }
  return out;
}

}  // namespace tools
