/*
 * Brings up state, data file and screen in an order where each step feeds a later one. The
 * built-in block gives the program's name, name and directory give the data file's path, and its
 * settings decide the line mode.
 */
#include "shell/startup.h"

#include <string>

#include "installer/attribute_block.h"
#include "installer/built_in_block.h"
#include "installer/preview.h"
#include "installer/unsaved_edits.h"
#include "shell/data_file.h"
#include "shell/identity.h"
#include "shell/main_loop.h"
#include "state/program_state.h"
#include "state/run_length.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/menu_system.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/switches.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

std::string TwoDigits(int value) {
  return ZeroPad(value, 2);
}

std::string DateText() {
  const pc::Date today = pc::M().dos.Today();
  return TwoDigits(today.day) + "." + TwoDigits(today.month) + "." + ZeroPad(today.year, 4);
}

void ResetWindowStack() {
  for (auto& saved : zeb::Ui.SavedScreens) saved.clear();
  zeb::Ui.WindowDepth = 0;
  SelectWindow(0);
}

void DrawTitlePicture() {
  // Takes the seven fields left after the default block; another NextField call between
  // LoadDataFile and here would shift them.
  for (int i = 0; i < 7; ++i) PrintInWindow(5 + i, 5, 244, ExpandRuns(NextField()));
}

void DrawStatusLine() {
  std::string text = " " + pc::Cp437Upper(DayName()) + ", " + S.TodayText;
  const std::string notice = pc::Utf8ToCp437(kNoticeText);
  // A 24-byte date part and a 40-byte notice get 15 blanks between them, filling 79 columns.
  if (text.size() + notice.size() < 79) text.append(79 - text.size() - notice.size(), ' ');
  text += notice;
  text.resize(79, ' ');
  PrintHotkeyItem(zeb::Ui.ScreenLines, text, 48, 0);
}

}  // namespace

void StartUp() {
  S.LastError = 0;
  StartMenuSystem();
  zeb::Ui.WorkingBlock = OwnStoredBlock();
  S.ProgramDir = ExeDirectory();
  SetIdentityFromBlock();
  S.StartDir = CurrentDrive() + CurrentDir();
  S.TodayText = DateText();
  // Must precede LoadDataFile, which may overwrite ScreenLines; ShowableLines and ExitSequence
  // need the count found at start.
  S.StartLines = zeb::Ui.ScreenLines;
  zeb::Ui.FieldSep = std::string(1, '\xff');  // between the data file's fields

  LoadDataFile();
  PaintDesktop(3, 112, 176);
  DrawTitlePicture();
  zeb::Ui.FieldSep = "|";

  ApplyLineModeSwitches();
  SetScreenLines(zeb::Ui.ScreenLines);
  if (BlockUnconfigured(zeb::Ui.WorkingBlock)) TakeWorkingBlock(S.DefaultBlock);
  ApplyShadowBytes();
  SettleWorkingBlock();
  DrawPreview();
  ResetWindowStack();
  DrawStatusLine();

  // Once the exit sequence has stored the 2, later starts no longer queue the manual keys.
  if (S.FirstStart == 1) {
    S.FirstStart = 2;
    PutKeys(kManualKeys);
  }
}
