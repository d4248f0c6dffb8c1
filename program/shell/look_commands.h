// The look of programs on the command line, without the full screen: --show prints a
// program's block as a look file, --apply writes a look file into programs, --copy takes the
// look of one program into others.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct CommandRun {
  std::string out;  // UTF-8, for standard output
  std::string err;  // UTF-8 lines, for standard error
  int status = 0;   // 0 when everything asked for was done, else 1
};

// The longest look file taken: far beyond any look, far short of filling the memory.
inline constexpr std::size_t kLookFileMost = std::size_t{1} << 20;

// --show, --apply or --copy as the first argument.
bool IsLookCommand(int argc, const char* const* argv);

// The look file of --apply as given ("-" for standard input); nullptr for other commands.
// The caller reads it before the command runs where it is a stream: standard input, or a pipe
// or a device named (a shell's <(...), /dev/fd/N), which the PC's files never open.
const char* LookFileName(int argc, const char* const* argv);

// Runs the command on the current PC. streamed is what the look file read as a stream held
// (its first kLookFileMost + 1 bytes), nothing when it could not be read: then streamError is
// the DOS error number that says why (0 for a failed read). Nothing, with streamError 0, for
// a named look file: the command reads it.
CommandRun RunLookCommand(int argc, const char* const* argv,
                          const std::optional<std::string>& streamed, int streamError = 0);
