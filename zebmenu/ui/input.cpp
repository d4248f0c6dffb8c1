#include "zebmenu/ui/input.h"

#include <cstdint>
#include <string>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/ui_state.h"

namespace zeb {

namespace {

// The right button gives an ESC put in the buffer.
const std::string kEscKey = pc::keys::KeyBytes({pc::keys::Queued(pc::keys::kEsc.ch)});
const std::string kAltX = pc::keys::KeyBytes({pc::keys::kAltX});
// The BIOS stores Ctrl+Break as key 0.
const std::string kCtrlBreak = pc::keys::KeyBytes({pc::keys::kCtrlBreak});

// While the left button is held over the mouse areas the toolkit repeats the area's key, and
// while the right button is held it stands for ESC again and again; both need another look
// soon. Otherwise there is nothing to do until the user does something.
constexpr std::int64_t kHeldButtonWait = 100000;

}  // namespace

void Beep() {
  Sound(800, 8);
}

void IdleHook() {}

void ClearMouseAreas() {
  Ui.KeptMouseAreas = 0;
  MouseAreaSetCount(0);
  MouseHide();
}

void GetKey(std::string_view allowed) {
  GetKeyWithWheel(allowed, 0);
}

void GetKeyWithWheel(std::string_view allowed, int keysPerNotch) {
  // The toolkit forgets its hook whenever it starts afresh; waiting for a key is where the
  // program tests the keyboard, so the hook is handed over here.
  SetIdleHook(IdleHook);
  Ui.KeyCode = 0;
  Ui.KeyText.clear();
  while (Ui.KeyText.empty()) {
    const int areas = MouseAreaCount();
    bool leftHeld = false;
    // Asked only when the poll found no key waiting: then the poll has taken any fresh press
    // itself and this looks at the button alone.
    if (areas > 0 && MousePoll(areas) == 0) leftHeld = MouseLeftDown() == -1;
    bool rightHeld = MouseRightPressed() == -1;
    if (!rightHeld && MouseRightDown() == -1) {
      // Held since the last ESC it gave: it gives the next one no faster than a person could
      // click, and the release it waits for may arrive meanwhile.
      WaitForInput(kHeldButtonWait);
      rightHeld = MouseRightDown() == -1;
    }
    if (rightHeld) PutKeys(kEscKey);
    MouseWheelKeys(keysPerNotch);
    Ui.KeyText = ReadKeyNoWait();
    if (Ui.KeyText == kAltX && Ui.CommandTail.find("/X") == std::string::npos) pc::EndProgram();
    if (Ui.KeyText == kCtrlBreak && Ui.CommandTail.find("/B") == std::string::npos)
      pc::EndProgram();
    // An empty key counts as found, so that waiting makes no sound.
    if (!allowed.empty() && allowed.find(Ui.KeyText) == std::string_view::npos) {
      Ui.KeyText.clear();
      Beep();
    }
    if (Ui.KeyText.empty() && !KeyWaiting()) {
      WaitForInput(leftHeld || rightHeld ? kHeldButtonWait : -1);
    }
  }
  MouseAreaSetCount(Ui.KeptMouseAreas);
  MouseHide();
  // A key without a character keeps its scan code as read: only characters have capitals.
  Ui.KeyUpper = Ui.KeyText.front() == '\0' ? Ui.KeyText : pc::Cp437Upper(Ui.KeyText);
  Ui.KeyCode = static_cast<std::uint8_t>(Ui.KeyText.back());
  if (Ui.KeyText.front() == '\0') Ui.KeyCode += pc::keys::kExtendedCode;
}

}  // namespace zeb
