/// @file
/// A program built on the menu system, run in a window that is a VGA text screen.
#pragma once

#include "zebmenu/host/posix/run_settings.h"

namespace zeb::host::window {

/// Runs a program of the menu system in a window of its own (SDL2) that shows the PC as a VGA
/// text screen, drawn with the system's console fonts.
///
/// Sets up the emulated PC from settings and the command line as zeb::host::term::RunOnTerminal
/// does, opens the window and calls program in it; the program's last console lines go to
/// standard output once the window is closed. Closing the window ends the program as a hangup
/// does (zeb::pc::ProgramEnd).
///
/// @return program's result; 1 when there is no display, no window or no console font of 8 x
///         16 and 8 x 8 cells, with one line on standard error and program never called.
int RunInWindow(int argc, char** argv, int (*program)(), const RunSettings& settings);

/// The same with the settings a RunSettings made with no arguments holds: a function of the
/// type every host's run has.
int RunInWindow(int argc, char** argv, int (*program)());

}  // namespace zeb::host::window
