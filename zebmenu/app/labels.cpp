#include "zebmenu/app/internal/labels.h"

#include "zebmenu/app/text.h"
#include "zebmenu/pc/cp437.h"

namespace zeb::app {
namespace {

constexpr char kBoxBar = '\xb3';  // │

}  // namespace

std::string FieldText(std::string_view utf8) {
  std::string text = ToCp437(utf8);
  for (char& c : text) {
    if (c == '|') c = kBoxBar;
  }
  return text;
}

Label ParseLabel(std::string_view utf8) {
  Label label;
  while (!utf8.empty()) {
    if (utf8.front() == '&') {
      utf8.remove_prefix(1);
      if (utf8.empty()) break;
      if (utf8.front() != '&') {
        if (label.hotkey == std::string::npos) label.hotkey = label.text.size();
        continue;
      }
    }
    const std::size_t length = pc::DecodeUtf8(utf8).length;
    label.text += FieldText(utf8.substr(0, length));
    utf8.remove_prefix(length);
  }
  return label;
}

std::vector<std::string> WrappedLines(std::string_view utf8, std::size_t width) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = utf8.find('\n');
    const std::string text = FieldText(utf8.substr(0, end));
    std::string_view line = text;
    while (line.size() > width) {
      std::size_t cut = line.rfind(' ', width);
      if (cut == std::string_view::npos || cut == 0) cut = width;
      lines.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut);
      if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    utf8.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace zeb::app
