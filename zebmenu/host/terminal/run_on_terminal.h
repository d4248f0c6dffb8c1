/// @file
/// A program built on the menu system, run on the terminal it was started from.
#pragma once

#include "zebmenu/host/posix/run_settings.h"

namespace zeb::host::term {

/// Runs a program of the menu system on the terminal it was started from.
///
/// Sets up the emulated PC from settings, the locale's country (LANG, LC_TIME, LC_ALL), the
/// command line (argv[1] on, joined by blanks, as the program's command tail in code page
/// 437) and the terminal, calls program on it and gives back the terminal as it was, on every
/// way out (an exception too), with the program's last console lines after it on standard
/// output. Only the menu system's calls made while program runs reach the PC.
///
/// @param argc, argv  main's arguments; argv[0] need not name the executable (its path is
///                    taken from /proc/self/exe).
/// @param program     the program's body; its result is the run's exit status.
/// @param settings    the adapter, the printer and the tempo of the run.
/// @return program's result; 1 without a terminal fit for a full screen (standard input or
///         output not a terminal, TERM unknown to terminfo or without cursor addressing), with
///         one line on standard error and program never called.
int RunOnTerminal(int argc, char** argv, int (*program)(), const RunSettings& settings);

/// The same with the settings a RunSettings made with no arguments holds (a VGA, LPT1.PRN,
/// pauses at their real length): a function of the type every host's run has.
int RunOnTerminal(int argc, char** argv, int (*program)());

}  // namespace zeb::host::term
