// Pull-down menus described by strings, and the mechanics of the menu bar.
#pragma once

#include <string_view>

namespace zeb {

// The eight characters that make an entry a separator line.
inline constexpr std::string_view kSeparatorChars = "-=\xc4\xcd\xf0\xf9\xfa\xfe";

void LoadMenuColours(int level);
void PrintHotkeyItem(int rowOffset, std::string_view text, int colour, int hotkeyColour);
// Shows PendingMenu; returns the entry in choice, the ending key in KeyCode (13 chosen, 27
// left) and the entry's text in MenuChoice.
void PullDownMenu(int row, int col, int level, int& choice);

// The menu bar on row 1, with stack level 0 current.
void DrawMenuBar();
// Finds ItemStart, ItemEnd and HotkeyLetters of the ItemCount items of BarText.
void MeasureMenuBar();
// One mouse area per item producing its hotkey letter; KeptMouseAreas = ItemCount.
void AddMenuBarAreas();
void HighlightMenuBarItem(int item);
// Keeps the pointer on row 1 and puts it on the start of the current item.
void ConfineMouseToMenuBar();
// One round at the bar: drawn and measured with its areas, CurrentItem kept among the items
// and highlighted, the pointer held on row 1; then a key: a hotkey in either case, Right,
// Left, Home, End, Down, Enter, ESC or one of moreKeys (as GetKey takes them). The bar is
// drawn again without the highlight.
void WaitAtMenuBar(std::string_view moreKeys);
// Right, Left, Home and End read at the bar move CurrentItem (the next round wraps it among
// the items); false for any other key, which is the caller's.
bool MoveAlongMenuBar();
// The item whose hotkey is KeyUpper; 0 when no item has it.
int HotkeyItem();
// The current item opens: PullDownColumn below it and its highlight back. Nothing for a
// CurrentItem outside the items.
void OpenCurrentBarItem();

}  // namespace zeb
