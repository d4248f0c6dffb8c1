/*
 * Draws the menu bar on screen row 1, works out where its items lie and waits there for a key.
 * WaitAtMenuBar fixes the order: measuring fills ItemStart, ItemEnd and HotkeyLetters in Ui, and
 * the mouse areas, the highlight and the allowed keys are then built from them. Afterwards
 * MoveAlongMenuBar changes Ui.CurrentItem, HotkeyItem turns a letter into an item number, and
 * OpenCurrentBarItem prepares the column for the pull-down.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb {

namespace {

// Items that were measured; a bar text shorter than its "@" pairs promise has fewer.
bool Measured(int item) {
  return item >= 1 && item < static_cast<int>(Ui.ItemStart.size()) &&
         item < static_cast<int>(Ui.ItemEnd.size()) &&
         Ui.ItemStart[static_cast<std::size_t>(item)] >= 1;
}

int Start(int item) {
  return Ui.ItemStart[static_cast<std::size_t>(item)];
}
int End(int item) {
  return Ui.ItemEnd[static_cast<std::size_t>(item)];
}

}  // namespace

void DrawMenuBar() {
  // Ui.MenuColours is shared with the pull-downs, which load their own level into it, so level 0
  // is loaded again before the bar is drawn.
  LoadMenuColours(0);
  PrintHotkeyItem(1, Ui.BarText, Ui.MenuColours[4], Ui.MenuColours[5]);
}

void MeasureMenuBar() {
  std::string text = Ui.BarText;
  // The "@" marks are not printed, so they must not count as columns.
  std::erase(text, '@');
  const int length = static_cast<int>(text.size());
  const auto slots = static_cast<std::size_t>(std::max(Ui.ItemCount, 0)) + 1;
  Ui.ItemStart.assign(slots, 0);
  Ui.ItemEnd.assign(slots, 0);
  Ui.HotkeyLetters.clear();
  // Start is the 1-based column of an item's leading blank and therefore also the 0-based index of
  // the hotkey behind it. With " File", two blanks and "Edit ", item 1 takes columns 1 to 6 with
  // F, and item 2 columns 7 to 12 with E.
  int start = 1;
  for (std::size_t item = 1; item < slots; ++item) {
    // An item needs its leading blank and its hotkey inside the text; the missing ones keep
    // start and end 0 and get no hotkey, no area and no highlight.
    if (start + 1 > length) break;
    const auto blank = text.find(' ', static_cast<std::size_t>(start));
    // Without a trailing blank the item runs to the end of the text.
    const int end = blank == std::string::npos ? length : static_cast<int>(blank) + 1;
    Ui.ItemStart[item] = start;
    Ui.ItemEnd[item] = end;
    Ui.HotkeyLetters += text[static_cast<std::size_t>(start)];
    start = end + 1;
  }
}

void AddMenuBarAreas() {
  int count = 0;
  for (int item = 1; Measured(item); ++item) {
    const auto hotkey =
        static_cast<unsigned char>(Ui.HotkeyLetters[static_cast<std::size_t>(item - 1)]);
    MouseAreaAdd(1, Start(item), 1, End(item) - Start(item) + 1, hotkey, 0);
    ++count;
  }
  // GetKey sets the area count back to this number after a key.
  Ui.KeptMouseAreas = count;
}

void HighlightMenuBarItem(int item) {
  if (!Measured(item)) return;
  LoadMenuColours(0);
  ColorBox(1, Start(item), 1, End(item) - Start(item) + 1, Ui.MenuColours[6]);
}

void ConfineMouseToMenuBar() {
  MouseWindow(1, 1, 1, 80, 0);
  if (Measured(Ui.CurrentItem)) MouseMoveTo(1, Start(Ui.CurrentItem));
}

void WaitAtMenuBar(std::string_view moreKeys) {
  SelectWindow(0);
  DrawMenuBar();
  MeasureMenuBar();
  AddMenuBarAreas();
  // MoveAlongMenuBar may step one past either end; the wrap happens here. With 5 items, Right on
  // item 5 gives 6, which becomes 1, and Left on item 1 gives 0, which becomes 5.
  if (Ui.CurrentItem > Ui.ItemCount) Ui.CurrentItem = 1;
  if (Ui.CurrentItem < 1) Ui.CurrentItem = Ui.ItemCount;
  SelectWindow(0);
  HighlightMenuBarItem(Ui.CurrentItem);
  ConfineMouseToMenuBar();
  // The hotkeys are known once the bar is measured.
  std::string allowed = pc::Cp437Lower(Ui.HotkeyLetters) + Ui.HotkeyLetters;
  for (const int scan : {77, 75, 71, 79, 80}) {  // Right, Left, Home, End, Down
    allowed += '\0';
    allowed += static_cast<char>(scan);
  }
  allowed += pc::keys::KeyText(pc::keys::kEnter) + pc::keys::KeyText(pc::keys::kEsc);
  allowed += moreKeys;
  GetKey(allowed);
  // Drawing the bar again removes the highlight; OpenCurrentBarItem puts it back while a pull-down
  // is open.
  DrawMenuBar();
}

bool MoveAlongMenuBar() {
  switch (Ui.KeyCode) {
    case pc::keys::KeyCodeOf(pc::keys::kRight):
      ++Ui.CurrentItem;
      return true;
    case pc::keys::KeyCodeOf(pc::keys::kLeft):
      --Ui.CurrentItem;
      return true;
    case pc::keys::KeyCodeOf(pc::keys::kHome):
      Ui.CurrentItem = 1;
      return true;
    case pc::keys::KeyCodeOf(pc::keys::kEnd):
      Ui.CurrentItem = Ui.ItemCount;
      return true;
    default:
      return false;
  }
}

int HotkeyItem() {
  // An empty key text would be found at position 0 and pass for item 1.
  const auto at = Ui.KeyUpper.empty() ? std::string::npos : Ui.HotkeyLetters.find(Ui.KeyUpper);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

void OpenCurrentBarItem() {
  if (Ui.CurrentItem < 1 || Ui.CurrentItem > Ui.ItemCount) return;
  // One past the leading blank is the hotkey's column, where the pull-down's left edge goes.
  Ui.PullDownColumn = Ui.ItemStart[static_cast<std::size_t>(Ui.CurrentItem)] + 1;
  HighlightMenuBarItem(Ui.CurrentItem);
}

}  // namespace zeb
