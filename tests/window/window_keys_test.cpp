// Keys of the window as the BIOS reports them.
#include "zebmenu/host/window/internal/window_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

// The table pairs SDL key codes and modifiers with the expected key. A pc::Key is written as
// character and scan code: F11 has no character and is {0, 133}, while Ctrl+A is {1, 30}. Left and
// right Ctrl both occur, and both Ctrl+C and Ctrl+Pause must give kCtrlBreak.
TEST(WindowKeys, KeysWithoutTextAndAltOrCtrlWithALetterAreBiosKeys) {
  struct Case {
    SDL_Keycode key;
    Uint16 mods;
    // Empty where KeyFor must report no key, which includes Pause without Ctrl.
    std::optional<pc::Key> bios;
  };
  // The first entry names its type so that the list's element type can be deduced; the others
  // follow it.
  for (const Case& c : {
           Case{SDLK_F1, KMOD_NONE, pc::keys::F(1)},
           {SDLK_F10, KMOD_NONE, pc::keys::F(10)},
           {SDLK_F11, KMOD_NONE, pc::Key{0, 133}},
           {SDLK_PAGEUP, KMOD_LCTRL, pc::keys::kCtrlPgUp},
           {SDLK_PAGEDOWN, KMOD_RCTRL, pc::keys::kCtrlPgDn},
           {SDLK_HOME, KMOD_NONE, pc::keys::kHome},
           {SDLK_DOWN, KMOD_LSHIFT, pc::keys::kDown},
           {SDLK_RETURN, KMOD_NONE, pc::keys::kEnter},
           {SDLK_KP_ENTER, KMOD_NONE, pc::keys::kEnter},
           {SDLK_ESCAPE, KMOD_NONE, pc::keys::kEsc},
           {SDLK_TAB, KMOD_LSHIFT, pc::keys::kShiftTab},
           {SDLK_x, KMOD_LALT, pc::keys::kAltX},
           {SDLK_c, KMOD_LCTRL, pc::keys::kCtrlBreak},
           {SDLK_PAUSE, KMOD_RCTRL, pc::keys::kCtrlBreak},
           {SDLK_a, KMOD_LCTRL, pc::Key{1, 30}},
           // Letters, digits and the space come as text, not as keys.
           {SDLK_x, KMOD_NONE, std::nullopt},
           {SDLK_5, KMOD_LSHIFT, std::nullopt},
           {SDLK_SPACE, KMOD_NONE, std::nullopt},
           {SDLK_PAUSE, KMOD_NONE, std::nullopt},
       }) {
    EXPECT_EQ(host::window::KeyFor(c.key, c.mods), c.bios) << "key " << c.key << " mods " << c.mods;
  }
}

}  // namespace
