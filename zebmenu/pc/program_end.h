/// @file
/// The program ends in one way only: whatever depth of windows it is in, ending unwinds to
/// the entry point, which then runs the exit sequence.
#pragma once

namespace zeb::pc {

/// Thrown to end the program (Alt+X, Ctrl+Break, a hangup, a closed window); a program of the
/// menu system catches it at its top, draws its last screen and returns from its body.
struct ProgramEnd {};

/// Ends the program: throws ProgramEnd.
[[noreturn]] inline void EndProgram() {
  throw ProgramEnd{};
}

}  // namespace zeb::pc
