#include "shell/main_loop.h"

#include <algorithm>
#include <string>

#include "documents/information_menu.h"
#include "installer/colour_editor.h"
#include "installer/shadow_settings.h"
#include "installer/target_menu.h"
#include "pc/keys.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/switches.h"
#include "ui/windows.h"

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

const std::string kInstallItem = " @I@NSTALL ";
const std::string kQuitItem = " @F@EIERABEND ";

void RemoveAll(std::string& text, const std::string& item) {
  for (auto at = text.find(item); at != std::string::npos; at = text.find(item)) {
    text.erase(at, item.size());
  }
}

// F1 at the bar opens the manual.
const std::string kBarF1 = keys::KeyBytes({keys::F(1)});

// Acts on the key read at bar level; false when the cycle ends here.
bool TakeBarKey() {
  if (Ui.KeyCode == KeyCodeOf(keys::F(1))) PutKeys(kManualKeys);
  if (MoveAlongMenuBar()) return false;
  if (Ui.KeyCode == KeyCodeOf(keys::kDown)) Ui.KeyCode = KeyCodeOf(keys::kEnter);
  if (Ui.KeyCode > keys::kExtendedCode) return false;
  if (Ui.KeyCode == KeyCodeOf(keys::kEsc)) {
    // ESC at the bar: P and C as if typed, the information item, then its entry C.
    PutKeys(keys::KeyBytes({keys::Queued('P'), keys::Queued('C')}));
    return false;
  }
  if (Ui.KeyCode != KeyCodeOf(keys::kEnter)) Ui.CurrentItem = HotkeyItem();
  return true;
}

// Returns false when the quit item ends the loop.
bool Dispatch() {
  OpenCurrentBarItem();
  if (Ui.CurrentItem == 1) RunTargetMenu();
  if (Ui.CurrentItem == 2 && Ui.KeyCode != KeyCodeOf(keys::kEsc)) RunLevelMenu();
  if (Ui.CurrentItem == 3 && Ui.KeyCode != KeyCodeOf(keys::kEsc)) RunShadowMenu();
  if (Ui.CurrentItem == Ui.InfoItem && Ui.KeyCode != KeyCodeOf(keys::kEsc)) RunInformationMenu();
  // Only a quit item of its own ends the program: without it (switch /F) the last item is
  // one of the pull-down items, and leaving its pull-down, or the one whose Left or Right
  // leads to it, must hand back to the bar.
  if (Ui.CurrentItem == Ui.ItemCount && Ui.ItemCount > Ui.InfoItem) {
    const bool down = Ui.KeyText.size() == 2 && Ui.KeyText[0] == '\0' && Ui.KeyText[1] == 80;
    if (!down) return false;
  }
  return true;
}

}  // namespace

void PrepareMenuBar() {
  Ui.InfoItem = 4;
  Ui.CurrentItem = 1;
  if (!S.ProgramDir.empty() && static_cast<unsigned char>(S.ProgramDir[0]) <= 'B') {
    RemoveAll(Ui.BarText, kInstallItem);
  }
  if (SwitchGiven("/F")) RemoveAll(Ui.BarText, kQuitItem);
  Ui.ItemCount = static_cast<int>(std::count(Ui.BarText.begin(), Ui.BarText.end(), '@')) / 2;
}

void MainLoop() {
  for (;;) {
    WaitAtMenuBar(kBarF1);
    if (!TakeBarKey()) continue;
    if (!Dispatch()) return;
  }
}
