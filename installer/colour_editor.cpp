/*
 * Reopens the level menu, clearing KeyCode between rounds, until OpenBarPullDown returns false.
 */
#include "installer/colour_editor.h"

#include "state/program_state.h"
#include "ui/bar_pull_down.h"
#include "ui/windows.h"

void RunLevelMenu() {
  while (OpenBarPullDown(S.LevelMenuText, S.BarChoice2)) {
    AbandonWindow();
    S.KeyCode = 0;
  }
}
