#include "shell/exit_sequence.h"

#include "shell/data_file.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

void ExitSequence() {
  SaveSettingsHead();
  SetScreenLines(S.StartLines);
  PaintDesktop(0, 7, 32);
  const std::string line =
      " " + S.ProgramId + std::string(9, ' ') + pc::Utf8ToCp437(kNoticeText) + " ";
  ConsoleCursorTo(1, 1);
  ConsoleWriteLine(line, 0x70);
}
