// The keys of an SDL window as the PC's BIOS reports them.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>

#include "zebmenu/pc/keyboard.h"

namespace zeb::host::window {

// The BIOS key of a key pressed in the window with the modifiers held, for the keys that type
// no text of their own (arrows, function keys, Enter, ESC, Backspace, Tab, Delete ...) and
// for Alt and Ctrl with a letter; nothing for keys that arrive as text, and for keys the PC's
// keyboard has not.
std::optional<pc::Key> KeyFor(SDL_Keycode key, Uint16 mods);

}  // namespace zeb::host::window
