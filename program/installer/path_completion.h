// The path prompt's habits from the shell: "~" for the home directory, and Tab completing the
// name at the cursor from the file system.
#pragma once

#include <cstddef>
#include <string>

// A leading "~" alone, or followed by a separator, stands for the home directory: the path
// with it put in; any other path as it is (also where no home directory is known).
std::string WithHomeDirectory(const std::string& typed);

// Tab in the prompt for a program's path (without ".EXE"). The name before the cursor is
// matched against the directories and the programs (files ending in ".EXE", shown without it)
// of its directory, with its exact letters first and else without regard to case; hidden
// names only for a name that starts with a full stop. One match is completed as the file
// system spells it, a directory with a separator; several are completed as far as they agree,
// with a beep, and a second Tab with nothing changed opens a list of them to pick from. A name
// the code page cannot show goes in by its bytes (the host name of its whole path). Only texts
// that the prompt's lookup takes to that very file are offered.
class PathCompleter {
 public:
  void Tab(std::string& text, std::size_t& cursor, std::size_t width);

 private:
  // The text and cursor after a Tab that found several names: the next Tab there lists them.
  std::string listedText_;
  std::size_t listedCursor_ = 0;
  bool several_ = false;
};
