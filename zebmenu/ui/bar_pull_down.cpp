/*
 * Hands the entries and the extra leave keys to PullDownMenu through Ui. That call turns Left and
 * Right into ESC's code, so one comparison separates chosen from left.
 */
#include "zebmenu/ui/bar_pull_down.h"

#include <string>

#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/ui_state.h"

namespace zeb {

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

bool OpenBarPullDown(std::string_view menuText, int& choice) {
  Ui.PendingMenu = std::string(menuText);
  Ui.MenuLeaveKeys = keys::KeyBytes({keys::kLeft, keys::kRight});
  PullDownMenu(2, Ui.PullDownColumn, 1, choice);
  return Ui.KeyCode != KeyCodeOf(keys::kEsc);
}

}  // namespace zeb
