// How both data builders read their UTF-8 sources: line by line, numbered for messages.
#pragma once

#include <cstddef>
#include <string_view>

namespace tools {

// Calls each(line, number) for every line of text, numbered from 1, without its line end. A
// source saved with CR LF line ends reads the same; a final line end ends the last line and
// adds none.
template <typename Each>
void ForEachSourceLine(std::string_view text, Each each) {
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line, ++number);
  }
}

}  // namespace tools
