/*
 * Starts the toolkit and the window stack, then sets the Ui fields that drawing and key handling
 * read.
 */
#include "zebmenu/ui/menu_system.h"

#include <algorithm>
#include <string>

#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/switches.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb {

void StartMenuSystem() {
  ToolkitInit();
  WindowInit();
  Ui.EscapeKey = pc::keys::KeyText(pc::keys::kEsc);
  const std::string tail = CommandLineTail();
  // For a tail of blanks only, the search gives npos; the minimum turns that into the tail's
  // length, so the result is empty.
  Ui.CommandTail = tail.substr(std::min(tail.size(), tail.find_first_not_of(' ')));
  Ui.FieldSep = "|";  // between the lines of a window's text
  Ui.ScreenLines = ScreenRows();
  Ui.MonoTextColour = 7;
  Ui.MonoMode = MonoModeFromStart();

  for (auto& saved : Ui.SavedScreens) saved.clear();
  // Level 0's frame lies just outside the screen, so offset 1 in it is screen row or column 1; 25
  // lines give height 27.
  Ui.WinRow[0] = 0;
  Ui.WinCol[0] = 0;
  Ui.WinHeight[0] = Ui.ScreenLines + 2;
  Ui.WinWidth[0] = 82;
  SelectWindow(0);
}

}  // namespace zeb
