#include <algorithm>
#include <cstddef>
#include <string>

#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/menus.h"
#include "ui/windows.h"

namespace {

// Items that were measured; a bar text shorter than its "@" pairs promise has fewer.
bool Measured(int item) {
  return item >= 1 && item < static_cast<int>(S.ItemStart.size()) &&
         item < static_cast<int>(S.ItemEnd.size()) &&
         S.ItemStart[static_cast<std::size_t>(item)] >= 1;
}

int Start(int item) {
  return S.ItemStart[static_cast<std::size_t>(item)];
}
int End(int item) {
  return S.ItemEnd[static_cast<std::size_t>(item)];
}

}  // namespace

void DrawMenuBar() {
  LoadMenuColours(0);
  PrintHotkeyItem(1, S.BarText, S.MenuColours[4], S.MenuColours[5]);
}

void MeasureMenuBar() {
  std::string text = S.BarText;
  std::erase(text, '@');
  const int length = static_cast<int>(text.size());
  const auto slots = static_cast<std::size_t>(std::max(S.ItemCount, 0)) + 1;
  S.ItemStart.assign(slots, 0);
  S.ItemEnd.assign(slots, 0);
  S.HotkeyLetters.clear();
  int start = 1;
  for (std::size_t item = 1; item < slots; ++item) {
    // An item needs its leading blank and its hotkey inside the text; the missing ones keep
    // start and end 0 and get no hotkey, no area and no highlight.
    if (start + 1 > length) break;
    const auto blank = text.find(' ', static_cast<std::size_t>(start));
    // Without a trailing blank the item runs to the end of the text.
    const int end = blank == std::string::npos ? length : static_cast<int>(blank) + 1;
    S.ItemStart[item] = start;
    S.ItemEnd[item] = end;
    S.HotkeyLetters += text[static_cast<std::size_t>(start)];
    start = end + 1;
  }
}

void AddMenuBarAreas() {
  int count = 0;
  for (int item = 1; Measured(item); ++item) {
    const auto hotkey =
        static_cast<unsigned char>(S.HotkeyLetters[static_cast<std::size_t>(item - 1)]);
    MouseAreaAdd(1, Start(item), 1, End(item) - Start(item) + 1, hotkey, 0);
    ++count;
  }
  S.KeptMouseAreas = count;
}

void HighlightMenuBarItem(int item) {
  if (!Measured(item)) return;
  LoadMenuColours(0);
  ColorBox(1, Start(item), 1, End(item) - Start(item) + 1, S.MenuColours[6]);
}

void ConfineMouseToMenuBar() {
  MouseWindow(1, 1, 1, 80, 0);
  if (Measured(S.CurrentItem)) MouseMoveTo(1, Start(S.CurrentItem));
}
