#include "shell/startup.h"

#include <string>

#include "installer/attribute_block.h"
#include "installer/built_in_block.h"
#include "installer/preview.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "shell/data_file.h"
#include "shell/main_loop.h"
#include "shell/switches.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/helpers.h"
#include "ui/menus.h"
#include "ui/windows.h"

namespace {

std::string TwoDigits(int value) {
  return ZeroPad(value, 2);
}

// Day first, in fixed widths: 5 March 2026 becomes 05.03.2026.
std::string DateText() {
  const pc::Date today = pc::M().dos.Today();
  return TwoDigits(today.day) + "." + TwoDigits(today.month) + "." + ZeroPad(today.year, 4);
}

void ResetWindowStack() {
  for (auto& saved : Ui.SavedScreens) saved.clear();
  Ui.WindowDepth = 0;
  SelectWindow(0);
}

void DrawTitlePicture() {
  for (int i = 0; i < 7; ++i) PrintInWindow(5 + i, 5, 244, ExpandRuns(NextField()));
}

void DrawStatusLine() {
  std::string text = " " + pc::Cp437Upper(DayName()) + ", " + S.TodayText;
  const std::string notice = pc::Utf8ToCp437(kNoticeText);
  if (text.size() + notice.size() < 79) text.append(79 - text.size() - notice.size(), ' ');
  text += notice;
  text.resize(79, ' ');
  PrintHotkeyItem(Ui.ScreenLines, text, 48, 0);
}

}  // namespace

void StartUp() {
  S.LastError = 0;
  ToolkitInit();
  WindowInit();
  Ui.WorkingBlock = StoredBlock();
  S.ProgramDir = ExeDirectory();
  SetIdentityFromBlock();
  S.StartDir = CurrentDrive() + CurrentDir();
  Ui.EscapeKey = std::string(1, '\x1b');
  const std::string tail = CommandLineTail();
  Ui.CommandTail = tail.substr(std::min(tail.size(), tail.find_first_not_of(' ')));
  S.TodayText = DateText();
  Ui.FieldSep = std::string(1, '\xff');
  S.StartLines = ScreenRows();
  Ui.ScreenLines = S.StartLines;
  Ui.MonoTextColour = 7;
  Ui.MonoMode = MonoModeFromStart();

  for (auto& saved : Ui.SavedScreens) saved.clear();
  Ui.WinRow[0] = 0;
  Ui.WinCol[0] = 0;
  Ui.WinHeight[0] = Ui.ScreenLines + 2;
  Ui.WinWidth[0] = 82;
  SelectWindow(0);

  LoadDataFile();
  PaintDesktop(3, 112, 176);
  DrawTitlePicture();
  Ui.FieldSep = "|";

  ApplyLineModeSwitches();
  SetScreenLines(Ui.ScreenLines);
  if (BlockUnconfigured(Ui.WorkingBlock)) TakeWorkingBlock(S.DefaultBlock);
  ApplyShadowBytes();
  DrawPreview();
  ResetWindowStack();
  DrawStatusLine();

  if (S.FirstStart == 1) {
    S.FirstStart = 2;
    PutKeys(kManualKeys);
  }
}
