#include "shell/main_loop.h"

#include <algorithm>
#include <string>

#include "documents/information_menu.h"
#include "installer/colour_editor.h"
#include "installer/shadow_settings.h"
#include "installer/target_menu.h"
#include "pc/cp437.h"
#include "shell/switches.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/windows.h"

namespace {

const std::string kInstallItem = " @I@NSTALL ";
const std::string kQuitItem = " @F@EIERABEND ";

void RemoveAll(std::string& text, const std::string& item) {
  for (auto at = text.find(item); at != std::string::npos; at = text.find(item)) {
    text.erase(at, item.size());
  }
}

std::string BarKeys() {
  std::string keys = pc::Cp437Lower(S.HotkeyLetters) + S.HotkeyLetters;
  for (const int scan : {59, 77, 75, 71, 79, 80}) {
    keys += '\0';
    keys += static_cast<char>(scan);
  }
  return keys + "\r\x1b";
}

void ShowBarWithHighlight() {
  SelectWindow(0);
  HighlightMenuBarItem(S.CurrentItem);
}

// Acts on the key read at bar level; false when the cycle ends here.
bool TakeBarKey() {
  switch (S.KeyCode) {
    case 1059:
      PutKeys(kManualKeys);
      break;
    case 1077:
      ++S.CurrentItem;
      break;
    case 1075:
      --S.CurrentItem;
      break;
    case 1071:
      S.CurrentItem = 1;
      break;
    case 1079:
      S.CurrentItem = S.ItemCount;
      break;
    case 1080:
      S.KeyCode = 13;
      break;
    default:
      break;
  }
  if (S.KeyCode > 1000) return false;
  if (S.KeyCode == 27) {
    PutKeys(std::string("P\0C\0", 4));
    return false;
  }
  if (S.KeyCode != 13) {
    const auto at = S.KeyUpper.empty() ? std::string::npos : S.HotkeyLetters.find(S.KeyUpper);
    S.CurrentItem = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  return true;
}

// Returns false when the quit item ends the loop.
bool Dispatch() {
  if (S.CurrentItem >= 1 && S.CurrentItem <= S.ItemCount) {
    S.PullDownColumn = S.ItemStart[static_cast<std::size_t>(S.CurrentItem)] + 1;
    HighlightMenuBarItem(S.CurrentItem);
  }
  if (S.CurrentItem == 1) RunTargetMenu();
  if (S.CurrentItem == 2 && S.KeyCode != 27) RunLevelMenu();
  if (S.CurrentItem == 3 && S.KeyCode != 27) RunShadowMenu();
  if (S.CurrentItem == S.InfoItem && S.KeyCode != 27) RunInformationMenu();
  // Only a quit item of its own ends the program: without it (switch /F) the last item is
  // one of the pull-down items, and leaving its pull-down, or the one whose Left or Right
  // leads to it, must hand back to the bar.
  if (S.CurrentItem == S.ItemCount && S.ItemCount > S.InfoItem) {
    const bool down = S.KeyText.size() == 2 && S.KeyText[0] == '\0' && S.KeyText[1] == 80;
    if (!down) return false;
  }
  return true;
}

}  // namespace

void PrepareMenuBar() {
  S.InfoItem = 4;
  S.CurrentItem = 1;
  if (!S.ProgramDir.empty() && static_cast<unsigned char>(S.ProgramDir[0]) <= 'B') {
    RemoveAll(S.BarText, kInstallItem);
  }
  if (SwitchGiven("/F")) RemoveAll(S.BarText, kQuitItem);
  S.ItemCount = static_cast<int>(std::count(S.BarText.begin(), S.BarText.end(), '@')) / 2;
}

void MainLoop() {
  for (;;) {
    SelectWindow(0);
    DrawMenuBar();
    MeasureMenuBar();
    AddMenuBarAreas();
    if (S.CurrentItem > S.ItemCount) S.CurrentItem = 1;
    if (S.CurrentItem < 1) S.CurrentItem = S.ItemCount;
    ShowBarWithHighlight();
    ConfineMouseToMenuBar();
    GetKey(BarKeys());
    DrawMenuBar();
    if (!TakeBarKey()) continue;
    if (!Dispatch()) return;
  }
}
