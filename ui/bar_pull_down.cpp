/*
 * Opens a bar pull-down through shared Ui state, set before PullDownMenu runs; the result is false
 * only when Esc ended it.
 */
#include "ui/bar_pull_down.h"

#include <string>

#include "pc/keys.h"
#include "ui/menus.h"
#include "ui/ui_state.h"

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

bool OpenBarPullDown(std::string_view menuText, int& choice) {
  Ui.PendingMenu = std::string(menuText);
  Ui.MenuLeaveKeys = keys::KeyBytes({keys::kLeft, keys::kRight});
  PullDownMenu(2, Ui.PullDownColumn, 1, choice);
  return Ui.KeyCode != KeyCodeOf(keys::kEsc);
}
