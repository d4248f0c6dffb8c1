#include "shell/exit_sequence.h"

#include "pc/cp437.h"
#include "shell/data_file.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/windows.h"

void ExitSequence() {
  SaveSettingsHead();
  SetScreenLines(S.StartLines);
  PaintDesktop(0, 7, 32);
  const std::string line =
      " " + S.ProgramId + std::string(9, ' ') + pc::Utf8ToCp437(kNoticeText) + " ";
  ConsoleCursorTo(1, 1);
  ConsoleWriteLine(line, 0x70);
}
