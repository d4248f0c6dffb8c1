// What the command answers as every Linux command does, before the program itself starts.
#pragma once

#include <optional>
#include <string>

// For "--help" or "--version" as the only argument, the text to print (UTF-8) with exit
// status 0; nothing for the program's own switches, which it reads itself.
std::optional<std::string> CommandAnswer(int argc, const char* const* argv);
