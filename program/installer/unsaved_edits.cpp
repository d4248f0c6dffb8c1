/*
 * Edits are found by comparison with a settled copy, so undone changes do not count.
 */
#include "installer/unsaved_edits.h"

#include "state/program_state.h"

void SettleWorkingBlock() {
  S.SettledBlock = zeb::Ui.WorkingBlock;
}

bool HasUnsavedEdits() {
  return zeb::Ui.WorkingBlock != S.SettledBlock;
}
