/*
 * Asks before unsaved edits are lost, and on the way out stores the settings and leaves a cleared
 * screen with one line.
 */
#include "shell/exit_sequence.h"

#include "installer/unsaved_edits.h"
#include "shell/data_file.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

// Code page 437: 0x8E is "Ä".
constexpr const char* kUnsavedQuestion = "\x8eNDERUNGEN NICHT GESPEICHERT. TROTZDEM BEENDEN ?";

}  // namespace

bool ConfirmEnd() {
  if (!HasUnsavedEdits()) return true;
  QuestionBox(0, 0, kUnsavedQuestion);
  // Every answer but J keeps the program running.
  return zeb::Ui.KeyUpper == "J";
}

void ExitSequence() {
  SaveSettingsHead();
  // The head saved above holds Ui.ScreenLines, the chosen count, not this one.
  SetScreenLines(S.StartLines);
  PaintDesktop(0, 7, 32);
  const std::string line =
      " " + S.ProgramId + std::string(9, ' ') + pc::Utf8ToCp437(kNoticeText) + " ";
  ConsoleCursorTo(1, 1);
  ConsoleWriteLine(line, 0x70);
}
