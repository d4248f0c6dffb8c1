#include "ui/bar_pull_down.h"

#include <string>

#include "state/program_state.h"
#include "ui/menus.h"

bool OpenBarPullDown(std::string_view menuText, int& choice) {
  S.PendingMenu = std::string(menuText);
  S.MenuLeaveKeys = std::string("\0K\0M", 4);  // Left and Right
  PullDownMenu(2, S.PullDownColumn, 1, choice);
  return S.KeyCode != 27;
}
