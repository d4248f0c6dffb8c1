// The main menu bar on row 1 and the loop around it.
#pragma once

#include <string>

#include "zebmenu/pc/keys.h"

// The keys P and A as if typed: the information item, then its manual entry.
inline const std::string kManualKeys =
    zeb::pc::keys::KeyBytes({zeb::pc::keys::Queued('P'), zeb::pc::keys::Queued('A')});

// Counts the bar's items and takes out the items that do not apply, once before the loop.
void PrepareMenuBar();
// Runs until the quit item is chosen and the end confirmed; Alt+X and Ctrl+Break leave it
// through EndProgram.
void MainLoop();
