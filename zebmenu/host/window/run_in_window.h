// A program built on the menu system, run in a window that is a VGA text screen.
#pragma once

namespace zeb::host::window {

// Sets up the emulated PC from the environment and the command line as on a terminal, opens
// the window with the system's console fonts and runs program in it; the program's last
// console lines go to standard output once the window is closed. The result is the program's
// exit status; 1 when there is no display or no usable font (with a line on standard error).
int RunInWindow(int argc, char** argv, int (*program)());

}  // namespace zeb::host::window
