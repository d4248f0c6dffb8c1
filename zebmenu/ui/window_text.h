// What a window shows inside its frame when it opens: the pending text and the buttons.
#pragma once

#include <string>

namespace zeb {

// Prints PendingText into the current window and empties it.
void PrintWindowText();
// Shows the buttons of the set named in setNumber on the window's bottom row and waits for an
// allowed key; both arguments, KeyText and KeyCode are emptied, KeyUpper keeps the answer.
// The window stays open: closing it is its opener's part.
void ButtonSet(std::string& setNumber, std::string& allowedKeys);
// One mouse area per bracketed button on row, producing the key of the button's name.
void AddButtonAreas(int row);

}  // namespace zeb
