/*
 * Builds each box by filling Ui's pending strings and then calling OpenWindow, which is why the
 * strings must be set first. InputBox instead runs the line editor inside its window and closes it
 * here.
 */
#include "zebmenu/ui/dialogs.h"

#include <algorithm>
#include <string>

#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb {

namespace {

// Lengths of texts as the program's 16-bit integers see them.
int Length(std::string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), 32767));
}

}  // namespace

void WaitBox(int row, int col, std::string_view text) {
  const int length = Length(text);
  // The title is a row of blanks in attribute 0x4F ("O"), the attribute the words are printed in
  // afterwards; a 10-character text gives 12 blanks in a box 14 wide.
  Ui.PendingTitle = "O" + std::string(static_cast<std::size_t>(length) + 2, ' ');
  Ui.PendingText = std::string(1, '\x0e') + "0|0" + std::string(text) + "|0|";
  OpenWindow(row, col, 0, length + 4, 4, 5);
  PrintInWindow(0, 0, 0x4F, "MOMENT BITTE");
}

void QuestionBox(int row, int col, std::string_view text) {
  Ui.PendingText = "^0|0" + std::string(text) + "|0|";
  Ui.PendingButtons = "4";
  OpenWindow(row, col, 0, Length(text) + 4, 0x50, 4);
}

void HelpBox(std::string_view title, std::string_view text) {
  Ui.PendingTitle = "/" + std::string(title);
  Ui.PendingText = std::string(text);
  Ui.PendingButtons = "1";
  OpenWindow(2, 0, 0, 74, 0x20, 4);
}

void InputBox(int row, int col, std::string_view mask, std::string& text, const TabHandler& onTab) {
  std::string work = text;
  OpenWindow(row, col, 3, Length(mask) + 2, 0x1F, 4);
  // A row or col of 0 means centred, so the field's place comes from Ui.CurRow and Ui.CurCol once
  // the window is open.
  LineEdit(Ui.CurRow + 1, Ui.CurCol + 1, mask, work, PickColour(0x1B, 0x70), onTab);
  if (LastKey() != pc::keys::kEsc.ch) text = work;
  CloseWindow();
}

}  // namespace zeb
