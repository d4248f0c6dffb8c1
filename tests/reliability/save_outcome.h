// What a save left to see: the warning box's line on the PC's screen, and the names in a
// directory (a save that failed leaves nothing beside the file).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "zebmenu/pc/machine.h"

namespace reliability {

// The warning's line, two rows under its title, without the frame and the blanks around it;
// empty when no warning is on the screen.
inline std::string Warning() {
  for (int r = 0; r + 2 < 25; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(zeb::pc::M().video.At(r, c).ch);
    if (row.find("<<< A C H T U N G >>>") == std::string::npos) continue;
    std::string line;
    for (int c = 0; c < 80; ++c) line += static_cast<char>(zeb::pc::M().video.At(r + 2, c).ch);
    const auto inside = [](char ch) { return ch != ' ' && static_cast<unsigned char>(ch) < 0xB0; };
    const auto first = std::find_if(line.begin(), line.end(), inside);
    const auto last = std::find_if(line.rbegin(), line.rend(), inside).base();
    return first < last ? std::string(first, last) : "";
  }
  return "";
}

// The names in dir, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace reliability
