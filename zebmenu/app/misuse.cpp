/*
 * Reports wrong calls: with a machine present as an exception that unwinds the program, otherwise
 * as a line on standard error and an immediate exit.
 */
#include "zebmenu/app/internal/misuse.h"

#include <cstdio>
#include <cstdlib>

#include "zebmenu/pc/machine.h"

namespace zeb::app {

void Misuse(std::string_view call, std::string_view what) {
  std::string line = "zebmenu: " + std::string(call) + ": " + std::string(what);
  if (pc::HasMachine()) throw MisuseError{std::move(line)};
  line += '\n';
  std::fputs(line.c_str(), stderr);
  // _Exit need not flush stdio buffers, so the line is flushed first.
  std::fflush(stderr);
  std::_Exit(70);
}

void RequireRun(std::string_view call) {
  if (!pc::HasMachine()) pc::CalledOutsideRun(call);
}

}  // namespace zeb::app
