#include "host/terminal/terminfo.h"

// term.h defines a macro for every capability name, so it stays alone in this file.
#include <curses.h>
#include <term.h>

namespace host::term {

int TerminfoColours(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return -1;
  const int count = tigetnum("colors");
  del_curterm(cur_term);
  return count;
}

}  // namespace host::term
