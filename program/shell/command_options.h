// What the command answers as every Linux command does, before the program itself starts.
#pragma once

#include <optional>

#include "shell/look_commands.h"

// -h, -? or --help: the help on standard output; -V or --version: the identification line;
// both with exit status 0. An argument beginning with "--" that is none of the program's own
// options: one line naming it and the help's first lines on standard error, exit status 2.
// Nothing for everything else (the look commands, the program's own switches and any other
// text), which the program reads itself. The arguments of a look command are its own.
std::optional<CommandRun> CommandAnswer(int argc, const char* const* argv);
