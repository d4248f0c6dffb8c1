// A call of the face that cannot be carried out is said in one line, never left to crash.
#pragma once

#include <string>
#include <string_view>

namespace zeb::app {

// Thrown inside a run, so that the host gives back the terminal before the line is written;
// the run catches it and ends with status 70. No std::exception, so that a program's own catch
// of those cannot swallow it and go on.
struct MisuseError {
  std::string line;  // "zebmenu: <call>: <what>", without its line end
};

// Misuse of call: outside a run the line goes to standard error and the program ends at once
// (status 70); inside one the run ends with it.
[[noreturn]] void Misuse(std::string_view call, std::string_view what);

// call needs a run of the menu system in progress.
void RequireRun(std::string_view call);

}  // namespace zeb::app
