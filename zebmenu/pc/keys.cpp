/*
 * Finds a character's US key by trying the keys with codes of their own, then the control
 * characters, then the rows, where a key's place is added to the row's first scan code.
 */
#include "zebmenu/pc/keys.h"

#include <string_view>

namespace zeb::pc::keys {

std::uint8_t ScanCodeFor(std::uint8_t ch) {
  // Rows of the US keyboard with their first scan code.
  struct Row {
    std::string_view plain;
    std::string_view shifted;
    std::uint8_t firstScan;
  };
  static constexpr Row kRows[] = {
      {"1234567890-=", "!@#$%^&*()_+", 2},
      {"qwertyuiop[]", "QWERTYUIOP{}", 16},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
  };
  // Must come before the control range: 13 is Enter here, but would become "m" there.
  switch (ch) {
    case kEnter.ch:
      return kEnter.scan;
    case kEsc.ch:
      return kEsc.scan;
    case kBackspace.ch:
      return kBackspace.scan;
    case kTab.ch:
      return kTab.scan;
    case kSpace.ch:
      return kSpace.scan;
    default:
      break;
  }
  // Control characters take their letter's key: 25 becomes "y", place 5 in the row from 16, so 21.
  if (ch >= 1 && ch <= 26) return ScanCodeFor(static_cast<std::uint8_t>('a' + ch - 1));
  for (const Row& row : kRows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      if (static_cast<char>(ch) == row.plain[i] || static_cast<char>(ch) == row.shifted[i]) {
        return static_cast<std::uint8_t>(row.firstScan + i);
      }
    }
  }
  return 0;
}

}  // namespace zeb::pc::keys
