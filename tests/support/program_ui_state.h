// The user-interface state for tests of KALIDORO's own screens: the menu system's, as the
// library's tests prepare it, and the program's own state started afresh beside it.
#pragma once

#include "state/program_state.h"
#include "tests/support/ui_state.h"

// A new run of the program, with the window stack at level 0 covering the whole screen of the
// given number of lines.
inline void PrepareProgramUiState(int lines = 25) {
  ResetProgramState();
  PrepareUiState(lines);
  S.StartLines = lines;
}
