// The program's warning box: what went wrong, in one line under "<<< A C H T U N G >>>".
#pragma once

#include <string>
#include <string_view>

// The box at (row, col), 0 and 0 centred; it waits for [OK].
void ShowWarning(int row, int col, const std::string& message);

// "<lead>[<name>] <reason>", as one line of the box: a name too long for it keeps its end,
// where a program's or a file's own name is.
std::string FailureLine(std::string_view lead, std::string name, std::string_view reason);
