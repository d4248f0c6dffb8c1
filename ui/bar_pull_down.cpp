#include "ui/bar_pull_down.h"

#include <string>

#include "ui/menus.h"
#include "ui/ui_state.h"

bool OpenBarPullDown(std::string_view menuText, int& choice) {
  Ui.PendingMenu = std::string(menuText);
  Ui.MenuLeaveKeys = std::string("\0K\0M", 4);  // Left and Right
  PullDownMenu(2, Ui.PullDownColumn, 1, choice);
  return Ui.KeyCode != 27;
}
