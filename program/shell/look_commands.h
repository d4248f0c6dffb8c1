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

// --apply with "-" as the look file: the look comes from standard input.
bool ReadsStandardInput(int argc, const char* const* argv);

// Runs the command on the current PC. standardInput is what standard input held (its first
// kLookFileMost + 1 bytes), nothing when it could not be read.
CommandRun RunLookCommand(int argc, const char* const* argv,
                          const std::optional<std::string>& standardInput);
