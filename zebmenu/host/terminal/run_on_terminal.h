// A program built on the menu system, run on the terminal it was started from.
#pragma once

namespace zeb::host::term {

// Sets up the emulated PC from the environment (KAL_ADAPTER, KAL_PRINTER, the locale's
// country), the command line and the terminal, runs program on it and gives back the
// terminal as it was, with the program's last console lines after it. The result is the
// program's exit status; 1 without a terminal fit for a full screen.
int RunOnTerminal(int argc, char** argv, int (*program)());

}  // namespace zeb::host::term
