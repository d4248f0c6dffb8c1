#include "shell/program.h"

#include <new>

#include "shell/exit_sequence.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/ui/input.h"

using namespace zeb;

int RunProgram() {
  ResetProgramState();
  SetEndCheck(ConfirmEnd);
  try {
    StartUp();
    PrepareMenuBar();
    MainLoop();
  } catch (const pc::ProgramEnd&) {
    // Alt+X, Ctrl+Break or a signal from the host, at whatever depth of windows: the exit
    // sequence below does not depend on what was open.
  } catch (const std::bad_alloc&) {
    // Out of memory where nothing could give way: the settings are still saved.
  }
  ExitSequence();
  return 0;
}
