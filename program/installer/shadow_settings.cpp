#include "installer/shadow_settings.h"

#include <string>
#include <string_view>

#include "installer/attribute_block.h"
#include "installer/preview.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/bar_pull_down.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr int kPositionByte = 51;
constexpr int kWidthByte = 52;
constexpr int kColourByte = 53;

// Colours the colour menu offers, by item: light grey on black, dark grey on black, black on
// dark grey (bit 7 is a bright background, blinking being off).
constexpr int kShadowColours[] = {7, 8, 128};

// Opens a value menu below the chosen entry of the shadow menu, on item. Choosing an item
// ends it, and so do ESC, its close mark and the right button, as in every other box; there
// are no neighbours to go to. False when it was left without a choice (or has no items), its
// window closed then: the value stays as it was.
bool ChooseValue(std::string_view menuText, int& item) {
  const int row = zeb::Ui.CurRow + S.BarChoice3 + 1;
  const int col = zeb::Ui.CurCol + 2;
  zeb::Ui.PendingMenu = std::string(menuText);
  zeb::Ui.MenuLeaveKeys.clear();
  int shown = item;
  PullDownMenu(row, col, 2, shown);
  if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return false;
  item = shown;
  CloseWindow();
  return true;
}

void ChoosePosition() {
  int item = zeb::Ui.shadowPosition + 1;  // the first item is "no shadow"
  if (!ChooseValue(S.ShadowPositionMenuText, item)) return;
  zeb::Ui.shadowPosition = item - 1;
  SetWorkingBlockByte(kPositionByte, zeb::Ui.shadowPosition);
}

void ChooseWidth() {
  int item = zeb::Ui.shadowWidth;
  if (!ChooseValue(S.ShadowWidthMenuText, item)) return;
  zeb::Ui.shadowWidth = item;
  SetWorkingBlockByte(kWidthByte, zeb::Ui.shadowWidth);
}

// A colour the menu does not offer (from a loaded block) leaves the item shown last.
void ChooseColour() {
  for (int item = 1; item <= 3; ++item) {
    if (zeb::Ui.shadowColour == kShadowColours[item - 1]) S.CurrentShadowColourItem = item;
  }
  if (!ChooseValue(S.ShadowColourMenuText, S.CurrentShadowColourItem)) return;
  const int item = S.CurrentShadowColourItem;
  if (item >= 1 && item <= 3) zeb::Ui.shadowColour = kShadowColours[item - 1];
  SetWorkingBlockByte(kColourByte, zeb::Ui.shadowColour);
}

}  // namespace

void RunShadowMenu() {
  while (OpenBarPullDown(S.ShadowMenuText, S.BarChoice3)) {
    switch (S.BarChoice3) {
      case 1:
        ChoosePosition();
        break;
      case 2:
        ChooseWidth();
        break;
      case 3:
        ChooseColour();
        break;
      default:
        break;
    }
    // The next window takes the new shadow: the menu opens again on the same entry.
    CloseWindow();
    DrawPreview();
  }
}
