#include "shell/program.h"

#include "pc/program_end.h"
#include "shell/exit_sequence.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/program_state.h"

int RunProgram() {
  ResetProgramState();
  try {
    StartUp();
    PrepareMenuBar();
    MainLoop();
  } catch (const ProgramEnd&) {
    // Alt+X, Ctrl+Break or a signal from the host, at whatever depth of windows: the exit
    // sequence below does not depend on what was open.
  }
  ExitSequence();
  return 0;
}
