/*
 * Translates SDL key presses into the PC's character and scan code pairs. KeyFor first asks
 * Extended for keys without a character, then handles the named control keys, then letters held
 * with Alt or Ctrl. Anything else yields nothing, which leaves plain letters to the window's text
 * input.
 */
#include "host/window/window_keys.h"

#include <cstdint>

#include "pc/keys.h"

namespace host::window {
namespace {

// A key without a character and its scan codes plain, with Shift, Ctrl and Alt.
struct ExtKey {
  std::uint8_t plain, shift, ctrl, alt;
};

std::optional<ExtKey> Extended(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
      return ExtKey{71, 71, 119, 151};
    case SDLK_UP:
      return ExtKey{72, 72, 141, 152};
    case SDLK_PAGEUP:
      return ExtKey{73, 73, 132, 153};
    case SDLK_LEFT:
      return ExtKey{75, 75, 115, 155};
    case SDLK_RIGHT:
      return ExtKey{77, 77, 116, 157};
    case SDLK_END:
      return ExtKey{79, 79, 117, 159};
    case SDLK_DOWN:
      return ExtKey{80, 80, 145, 160};
    case SDLK_PAGEDOWN:
      return ExtKey{81, 81, 118, 161};
    case SDLK_INSERT:
      return ExtKey{82, 82, 146, 162};
    case SDLK_DELETE:
      return ExtKey{83, 83, 147, 163};
    // F11 and F12 stand apart because their codes do not continue the runs of F1 to F10.
    case SDLK_F11:
      return ExtKey{133, 135, 137, 139};
    case SDLK_F12:
      return ExtKey{134, 136, 138, 140};
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // F3 gives n = 3 and so 61 plain, 86 with Shift, 96 with Ctrl and 106 with Alt.
    const auto n = static_cast<std::uint8_t>(key - SDLK_F1 + 1);
    return ExtKey{static_cast<std::uint8_t>(58 + n), static_cast<std::uint8_t>(83 + n),
                  static_cast<std::uint8_t>(93 + n), static_cast<std::uint8_t>(103 + n)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<pc::Key> KeyFor(SDL_Keycode key, Uint16 mods) {
  const bool shift = (mods & KMOD_SHIFT) != 0;
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  const bool alt = (mods & KMOD_ALT) != 0;
  if (const std::optional<ExtKey> ext = Extended(key)) {
    // Character 0 marks a key known by its scan code alone. With several modifiers held, Alt wins
    // over Ctrl and Ctrl over Shift.
    return pc::Key{0, alt ? ext->alt : ctrl ? ext->ctrl : shift ? ext->shift : ext->plain};
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return pc::keys::kEnter;
    case SDLK_ESCAPE:
      return pc::keys::kEsc;
    case SDLK_BACKSPACE:
      return pc::keys::kBackspace;
    case SDLK_TAB:
      return shift ? pc::keys::kShiftTab : pc::keys::kTab;
    case SDLK_PAUSE:
      // Ctrl+Pause is the PC's Ctrl+Break.
      if (ctrl) return pc::keys::kCtrlBreak;
      return std::nullopt;
    default:
      break;
  }
  // SDL's letter keycodes are the lowercase ASCII codes whatever Shift says, so the arithmetic
  // below holds: Ctrl+A gives character 1, Ctrl+Z 26.
  if (key >= SDLK_a && key <= SDLK_z) {
    const auto letter = static_cast<std::uint8_t>(key);
    if (alt) return pc::keys::Alt(letter);
    // Ctrl+C is Ctrl+Break here as on a terminal, so that /B means the same in both.
    if (ctrl && key == SDLK_c) return pc::keys::kCtrlBreak;
    if (ctrl)
      return pc::Key{static_cast<std::uint8_t>(letter - 'a' + 1), pc::keys::ScanCodeFor(letter)};
  }
  return std::nullopt;
}

}  // namespace host::window
