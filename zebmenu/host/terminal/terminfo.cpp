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
  const auto has = [](const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
  };
  facts.cursorAddressing = has("cup");
  facts.colours = tigetnum("colors");
  facts.erasesInColour = tigetflag("bce") > 0 && has("ech");
  facts.scrollRegion = has("csr");
  facts.scrollsByCount = has("indn") && has("rin");
  facts.insertsLines = has("il") && has("dl");
  del_curterm(cur_term);
  return facts;
}

}  // namespace zeb::host::term
