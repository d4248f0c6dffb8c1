// What terminfo knows about the terminal TERM names.
#pragma once

namespace zeb::host::term {

struct TerminfoFacts {
  bool known = false;             // terminfo has an entry for TERM
  bool cursorAddressing = false;  // the entry can send the cursor to any cell
  int colours = -1;               // the entry's colour count, negative when it names none
  bool erasesInColour = false;    // bce and ech: cells can be erased in the current background
  bool scrollRegion = false;      // csr: a scroll region can be set
  bool scrollsByCount = false;    // indn and rin: the region scrolls by a count of lines
  bool insertsLines = false;      // il and dl: lines can be inserted and deleted
};

// The facts for the terminal on fd.
TerminfoFacts TerminfoOf(int fd);

}  // namespace zeb::host::term
