// The face's texts made into what the menu system's strings can hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zeb::app {

// A label with its "&" taken out, in code page 437.
struct Label {
  std::string text;
  std::size_t hotkey = std::string::npos;  // the marked character's place in text
};
// "&&" is an "&"; an "&" at the end marks nothing. A "|", which ends fields in the menu
// system's strings, shows as "│".
Label ParseLabel(std::string_view utf8);

// utf8 in code page 437 with "|" as "│": text for a field of the menu system's strings.
std::string FieldText(std::string_view utf8);

// The lines of utf8 (split at "\n"), each cut into lines of at most width characters at its
// last blank before the width (or at the width where a word is longer).
std::vector<std::string> WrappedLines(std::string_view utf8, std::size_t width);

}  // namespace zeb::app
