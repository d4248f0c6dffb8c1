#include "installer/target_menu.h"

#include "state/program_state.h"
#include "ui/bar_pull_down.h"
#include "ui/windows.h"

void RunTargetMenu() {
  while (OpenBarPullDown(S.LoadSaveMenuText, S.BarChoice1)) {
    // The menu stays on screen and opens again in the same place on the same entry.
    AbandonWindow();
  }
}
