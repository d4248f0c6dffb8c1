#include "zebmenu/host/terminal/internal/terminfo.h"

// term.h defines a macro for every capability name, so it stays alone in this file.
#include <curses.h>
#include <term.h>

namespace zeb::host::term {

TerminfoFacts TerminfoOf(int fd) {
  TerminfoFacts facts;
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return facts;
  facts.known = true;
  // Absent, or (-1) not a string capability at all.
  const char* cup = tigetstr("cup");
  facts.cursorAddressing = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  facts.colours = tigetnum("colors");
  const char* ech = tigetstr("ech");
  facts.erasesInColour =
      tigetflag("bce") > 0 && ech != nullptr && ech != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return facts;
}

}  // namespace zeb::host::term
