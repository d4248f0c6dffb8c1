// BIOS keys (character code, scan code) as the PC keyboard stores them.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace pc::keys {

inline constexpr Key kEnter{13, 28};
inline constexpr Key kEsc{27, 1};
inline constexpr Key kBackspace{8, 14};
inline constexpr Key kTab{9, 15};
inline constexpr Key kShiftTab{0, 15};
inline constexpr Key kSpace{32, 57};
inline constexpr Key kHome{0, 71};
inline constexpr Key kUp{0, 72};
inline constexpr Key kPgUp{0, 73};
inline constexpr Key kLeft{0, 75};
inline constexpr Key kRight{0, 77};
inline constexpr Key kEnd{0, 79};
inline constexpr Key kDown{0, 80};
inline constexpr Key kPgDn{0, 81};
inline constexpr Key kIns{0, 82};
inline constexpr Key kDel{0, 83};
inline constexpr Key kCtrlPgDn{0, 118};
inline constexpr Key kCtrlPgUp{0, 132};
inline constexpr Key kAltX{0, 45};
inline constexpr Key kCtrlBreak{0, 0};
// F1 .. F10 are 0/59 .. 0/68.
constexpr Key F(int n) {
  return Key{0, static_cast<std::uint8_t>(58 + n)};
}

// The scan code of the US key that types a character (Shift implied), for characters that
// have a key of their own; 0 for the others (accented letters come without a key).
std::uint8_t ScanCodeFor(std::uint8_t ch);
// The character with its US key.
inline Key Typed(std::uint8_t ch) {
  return Key{ch, ScanCodeFor(ch)};
}
// Alt with a letter: character 0 and the letter's scan code.
inline Key Alt(std::uint8_t letter) {
  return Key{0, ScanCodeFor(letter)};
}

}  // namespace pc::keys
