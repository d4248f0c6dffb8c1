/// @file
/// BIOS keys (character code, scan code) as the PC keyboard stores them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "zebmenu/pc/keyboard.h"

namespace zeb::pc::keys {

// The keys the menu system reads, each as the BIOS stores it: its character code (0 for a key
// without one) and its scan code; Ctrl+Break has neither.
inline constexpr Key kEnter{13, 28};     ///< Enter
inline constexpr Key kEsc{27, 1};        ///< ESC
inline constexpr Key kBackspace{8, 14};  ///< Backspace
inline constexpr Key kTab{9, 15};        ///< Tab
inline constexpr Key kShiftTab{0, 15};   ///< Shift+Tab
inline constexpr Key kSpace{32, 57};     ///< the space bar
inline constexpr Key kHome{0, 71};       ///< Home
inline constexpr Key kUp{0, 72};         ///< Up
inline constexpr Key kPgUp{0, 73};       ///< PgUp
inline constexpr Key kLeft{0, 75};       ///< Left
inline constexpr Key kRight{0, 77};      ///< Right
inline constexpr Key kEnd{0, 79};        ///< End
inline constexpr Key kDown{0, 80};       ///< Down
inline constexpr Key kPgDn{0, 81};       ///< PgDn
inline constexpr Key kIns{0, 82};        ///< Ins
inline constexpr Key kDel{0, 83};        ///< Del
inline constexpr Key kCtrlPgDn{0, 118};  ///< Ctrl+PgDn
inline constexpr Key kCtrlPgUp{0, 132};  ///< Ctrl+PgUp
inline constexpr Key kAltX{0, 45};       ///< Alt+X, which ends a program of the menu system
inline constexpr Key kCtrlBreak{0, 0};   ///< Ctrl+Break, which ends a program of the menu system
inline constexpr Key kCtrlY{25, 21};     ///< Ctrl+Y
/// F1 .. F10 are 0/59 .. 0/68.
constexpr Key F(int n) {
  return Key{0, static_cast<std::uint8_t>(58 + n)};
}

/// The number the menu system reads a key as: its character, or for a key without one
/// kExtendedCode plus its scan code (Ctrl+Break, with neither, is kExtendedCode itself).
inline constexpr int kExtendedCode = 1000;
/// The number a key is read as (see kExtendedCode): the character code, or kExtendedCode +
/// the scan code.
constexpr int KeyCodeOf(Key key) {
  return key.ch != 0 ? key.ch : kExtendedCode + key.scan;
}

/// The text the menu system reads a key as: its character, or NUL and the scan code for a key
/// without one.
inline std::string KeyText(Key key) {
  if (key.ch != 0) return std::string(1, static_cast<char>(key.ch));
  return std::string{'\0', static_cast<char>(key.scan)};
}

/// A character put into the keyboard buffer by the program rather than typed: it has no scan
/// code, and the menus read it by its character alone.
constexpr Key Queued(std::uint8_t ch) {
  return Key{ch, 0};
}

/// The keys as the keyboard buffer holds them, character then scan code for each; the form the
/// menu system queues keys in and lists the keys a menu reacts to (a key without a character
/// is also its key text there: NUL and the scan code).
inline std::string KeyBytes(std::initializer_list<Key> keys) {
  std::string bytes;
  for (const Key key : keys) {
    bytes += static_cast<char>(key.ch);
    bytes += static_cast<char>(key.scan);
  }
  return bytes;
}

/// A key without a character and its scan codes plain, with Shift, Ctrl and Alt, as the BIOS
/// reports them; Pick gives the one for the modifiers held (Alt before Ctrl before Shift).
struct ExtendedKey {
  ///@{
  /// The scan codes alone, with Shift, with Ctrl and with Alt.
  std::uint8_t plain, shift, ctrl, alt;
  ///@}
  /// The key for the modifiers held.
  constexpr Key Pick(bool shiftHeld, bool ctrlHeld, bool altHeld) const {
    return Key{0, altHeld ? alt : ctrlHeld ? ctrl : shiftHeld ? shift : plain};
  }
};
// The cursor keys with Shift, Ctrl and Alt.
inline constexpr ExtendedKey kHomeKey{71, 71, 119, 151};   ///< Home
inline constexpr ExtendedKey kUpKey{72, 72, 141, 152};     ///< Up
inline constexpr ExtendedKey kPgUpKey{73, 73, 132, 153};   ///< PgUp
inline constexpr ExtendedKey kLeftKey{75, 75, 115, 155};   ///< Left
inline constexpr ExtendedKey kRightKey{77, 77, 116, 157};  ///< Right
inline constexpr ExtendedKey kEndKey{79, 79, 117, 159};    ///< End
inline constexpr ExtendedKey kDownKey{80, 80, 145, 160};   ///< Down
inline constexpr ExtendedKey kPgDnKey{81, 81, 118, 161};   ///< PgDn
inline constexpr ExtendedKey kInsKey{82, 82, 146, 162};    ///< Ins
inline constexpr ExtendedKey kDelKey{83, 83, 147, 163};    ///< Del
/// F1 .. F12.
constexpr ExtendedKey FunctionKey(int n) {
  if (n == 11) return ExtendedKey{133, 135, 137, 139};
  if (n == 12) return ExtendedKey{134, 136, 138, 140};
  const auto i = static_cast<std::uint8_t>(n);
  return ExtendedKey{static_cast<std::uint8_t>(58 + i), static_cast<std::uint8_t>(83 + i),
                     static_cast<std::uint8_t>(93 + i), static_cast<std::uint8_t>(103 + i)};
}

/// The scan code of the US key that types a character (Shift implied), for characters that
/// have a key of their own; 0 for the others (accented letters come without a key).
std::uint8_t ScanCodeFor(std::uint8_t ch);
/// The character with its US key.
inline Key Typed(std::uint8_t ch) {
  return Key{ch, ScanCodeFor(ch)};
}
/// Alt with a letter: character 0 and the letter's scan code.
inline Key Alt(std::uint8_t letter) {
  return Key{0, ScanCodeFor(letter)};
}

}  // namespace zeb::pc::keys
