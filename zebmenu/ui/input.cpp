#include "zebmenu/ui/input.h"

#include <algorithm>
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

bool g_checkingEnd = false;

// Alt+X and Ctrl+Break ask for the end unless the command line forbids it.
bool EndAsked(std::string_view keyText) {
  return (keyText == kAltX && Ui.CommandTail.find("/X") == std::string::npos) ||
         (keyText == kCtrlBreak && Ui.CommandTail.find("/B") == std::string::npos);
}

// The same keys in a text field: the field goes on after a check that said no.
bool TakeEndKey(std::string_view keyText) {
  if (!EndAsked(keyText)) return false;
  if (EndConfirmed()) pc::EndProgram();
  return true;
}

}  // namespace

void SetEndCheck(bool (*check)()) {
  Ui.EndCheck = check;
}

bool EndConfirmed() {
  if (Ui.EndCheck == nullptr || g_checkingEnd) return true;
  const UiState kept = Ui;
  const MouseState mouse = SaveMouseState();
  const std::string screen = SaveScreen(1, 1, 50, 80);  // every row of the largest line mode
  struct Checking {
    Checking() { g_checkingEnd = true; }
    ~Checking() { g_checkingEnd = false; }
    Checking(const Checking&) = delete;
    Checking& operator=(const Checking&) = delete;
  } checking;
  // A box of the check's goes on the level above and must be drawn, even where a window
  // abandoned there left its picture in the slot.
  const int above = std::clamp(Ui.WindowDepth + 1, 1, UiState::kMaxDepth);
  if (above > Ui.WindowDepth) Ui.SavedScreens[static_cast<std::size_t>(above)].clear();
  if (Ui.EndCheck()) return true;
  Ui = kept;
  RestoreScreen(1, 1, screen);
  RestoreMouseState(mouse);
  return false;
}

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
  // The toolkit forgets its hooks whenever it starts afresh; waiting for a key is where the
  // program tests the keyboard, and every text field is opened from a menu that waited for
  // one, so the hooks are handed over here.
  SetIdleHook(IdleHook);
  SetEditKeyHook(TakeEndKey);
  // allowed may point into the menu system's state, which a check before the end puts back.
  const std::string allowedKeys(allowed);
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
    if (EndAsked(Ui.KeyText)) {
      if (EndConfirmed()) pc::EndProgram();
      Ui.KeyText.clear();  // the user goes on waiting where they were
    }
    // An empty key counts as found, so that waiting makes no sound.
    if (!allowedKeys.empty() && allowedKeys.find(Ui.KeyText) == std::string::npos) {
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
