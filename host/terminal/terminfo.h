// What terminfo knows about the terminal TERM names.
#pragma once

namespace host::term {

// The colour count of the terminal on fd, negative when terminfo does not know it.
int TerminfoColours(int fd);

}  // namespace host::term
