#include "shell/main_loop.h"

#include <algorithm>
#include <string>

#include "documents/information_menu.h"
#include "installer/colour_editor.h"
#include "installer/shadow_settings.h"
#include "installer/target_menu.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/switches.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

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
  if (zeb::Ui.KeyCode == KeyCodeOf(keys::F(1))) PutKeys(kManualKeys);
  if (MoveAlongMenuBar()) return false;
  if (zeb::Ui.KeyCode == KeyCodeOf(keys::kDown)) zeb::Ui.KeyCode = KeyCodeOf(keys::kEnter);
  if (zeb::Ui.KeyCode > keys::kExtendedCode) return false;
  if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) {
    // ESC at the bar: P and C as if typed, the information item, then its entry C.
    PutKeys(keys::KeyBytes({keys::Queued('P'), keys::Queued('C')}));
    return false;
  }
  if (zeb::Ui.KeyCode != KeyCodeOf(keys::kEnter)) zeb::Ui.CurrentItem = HotkeyItem();
  return true;
}

// Returns false when the quit item ends the loop.
bool Dispatch() {
  OpenCurrentBarItem();
  if (zeb::Ui.CurrentItem == 1) RunTargetMenu();
  if (zeb::Ui.CurrentItem == 2 && zeb::Ui.KeyCode != KeyCodeOf(keys::kEsc)) RunLevelMenu();
  if (zeb::Ui.CurrentItem == 3 && zeb::Ui.KeyCode != KeyCodeOf(keys::kEsc)) RunShadowMenu();
  if (zeb::Ui.CurrentItem == zeb::Ui.InfoItem && zeb::Ui.KeyCode != KeyCodeOf(keys::kEsc))
    RunInformationMenu();
  // Only a quit item of its own ends the program: without it (switch /F) the last item is
  // one of the pull-down items, and leaving its pull-down, or the one whose Left or Right
  // leads to it, must hand back to the bar.
  if (zeb::Ui.CurrentItem == zeb::Ui.ItemCount && zeb::Ui.ItemCount > zeb::Ui.InfoItem) {
    const bool down =
        zeb::Ui.KeyText.size() == 2 && zeb::Ui.KeyText[0] == '\0' && zeb::Ui.KeyText[1] == 80;
    // The question before losing edits: "no" goes on at the bar.
    if (!down && EndConfirmed()) return false;
  }
  return true;
}

}  // namespace

void PrepareMenuBar() {
  zeb::Ui.InfoItem = 4;
  zeb::Ui.CurrentItem = 1;
  if (!S.ProgramDir.empty() && static_cast<unsigned char>(S.ProgramDir[0]) <= 'B') {
    RemoveAll(zeb::Ui.BarText, kInstallItem);
  }
  if (SwitchGiven("/F")) RemoveAll(zeb::Ui.BarText, kQuitItem);
  zeb::Ui.ItemCount =
      static_cast<int>(std::count(zeb::Ui.BarText.begin(), zeb::Ui.BarText.end(), '@')) / 2;
}

void MainLoop() {
  for (;;) {
    WaitAtMenuBar(kBarF1);
    if (!TakeBarKey()) continue;
    if (!Dispatch()) return;
  }
}
