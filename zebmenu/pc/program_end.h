/// @file
/// The program ends in one way only: whatever depth of windows it is in, ending unwinds to
/// the entry point, which then runs the exit sequence.
#pragma once

namespace zeb::pc {

struct ProgramEnd {};

[[noreturn]] inline void EndProgram() {
  throw ProgramEnd{};
}

}  // namespace zeb::pc
