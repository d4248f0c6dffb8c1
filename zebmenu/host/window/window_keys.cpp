/*
 * Turns an SDL key code and its modifier bits into a BIOS key, or into nothing. KeyFor first asks
 * Extended for the cursor and function keys, where Pick chooses by Shift, Ctrl and Alt, then tries
 * the fixed keys and last the letters. A letter without Alt or Ctrl gives nothing, because its
 * character comes with the text event and would otherwise be typed twice.
 */
#include "zebmenu/host/window/internal/window_keys.h"

#include <cstdint>

#include "zebmenu/pc/keys.h"

namespace zeb::host::window {
namespace {

using pc::keys::ExtendedKey;

std::optional<ExtendedKey> Extended(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
      return pc::keys::kHomeKey;
    case SDLK_UP:
      return pc::keys::kUpKey;
    case SDLK_PAGEUP:
      return pc::keys::kPgUpKey;
    case SDLK_LEFT:
      return pc::keys::kLeftKey;
    case SDLK_RIGHT:
      return pc::keys::kRightKey;
    case SDLK_END:
      return pc::keys::kEndKey;
    case SDLK_DOWN:
      return pc::keys::kDownKey;
    case SDLK_PAGEDOWN:
      return pc::keys::kPgDnKey;
    case SDLK_INSERT:
      return pc::keys::kInsKey;
    case SDLK_DELETE:
      return pc::keys::kDelKey;
    case SDLK_F11:
      return pc::keys::FunctionKey(11);
    case SDLK_F12:
      return pc::keys::FunctionKey(12);
    default:
      break;
  }
  // SDL numbers these keys consecutively, so SDLK_F5 gives 4 + 1 = 5.
  if (key >= SDLK_F1 && key <= SDLK_F10) return pc::keys::FunctionKey(key - SDLK_F1 + 1);
  return std::nullopt;
}

}  // namespace

std::optional<pc::Key> KeyFor(SDL_Keycode key, Uint16 mods) {
  const bool shift = (mods & KMOD_SHIFT) != 0;
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  const bool alt = (mods & KMOD_ALT) != 0;
  if (const std::optional<ExtendedKey> ext = Extended(key)) return ext->Pick(shift, ctrl, alt);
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
  // SDL's code for a letter key is the small ASCII letter even with Shift held, so it fits a byte.
  if (key >= SDLK_a && key <= SDLK_z) {
    const auto letter = static_cast<std::uint8_t>(key);
    // Tested before Ctrl: with both held the letter counts as an Alt key.
    if (alt) return pc::keys::Alt(letter);
    // Ctrl+C is Ctrl+Break here as on a terminal, so that /B means the same in both.
    if (ctrl && key == SDLK_c) return pc::keys::kCtrlBreak;
    // The character is the letter's place in the alphabet: Ctrl+A gives 1, Ctrl+Z gives 26.
    if (ctrl)
      return pc::Key{static_cast<std::uint8_t>(letter - 'a' + 1), pc::keys::ScanCodeFor(letter)};
  }
  return std::nullopt;
}

}  // namespace zeb::host::window
