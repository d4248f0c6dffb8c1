/// @file
/// What a window shows inside its frame when it opens: the pending text and the buttons.
/// OpenWindow calls these itself; a program fills Ui.PendingText and Ui.PendingButtons.
#pragma once

#include <string>

namespace zeb {

/// Prints Ui.PendingText into the current window and empties it.
///
/// The format: the first character is the attribute of every line, as its character code
/// (">" is 0x3E, "^" 0x5E); the rest is a sequence of lines, each ended by "|" (the last one
/// too). Line k goes on inside row k. A line begins with its column character: its code minus
/// 48 is the inside column, "0" centred, "1" the first column, "2" the second and so on (past
/// "9" the count goes on: ":" is 10). A line of only "0" is an empty row. So
/// ">0|0Gespeichert.|0|" is a blank row, "Gespeichert." centred and a blank row, in 0x3E.
void PrintWindowText();

/// Shows a button set on the current window's bottom frame line and waits for one of its
/// keys or a click on a button; the window stays open (closing it is its opener's part).
///
/// The sets: "1" "[ESC]" (ESC); "2" "[RETURN]" (Enter); "3" "[RETURN] [ESC]" (Enter, ESC); "4"
/// "[JA] [NEIN]" (J, N in either case, ESC). A set with ESC gets a close mark. Any other
/// number is shown as it stands, with the keys the caller gave in allowedKeys.
///
/// @param setNumber    in: the set's number; emptied.
/// @param allowedKeys  the keys that answer (set for sets 1 to 4); emptied.
/// @post Ui.KeyUpper holds the answer; Ui.KeyText and Ui.KeyCode are emptied, so that the key
///       does not act again in the caller's loop.
void ButtonSet(std::string& setNumber, std::string& allowedKeys);

/// One mouse area per bracketed button ("[ESC]") on a screen row: a click gives the key that
/// Ui.KeyNames names so, else the name's first character.
void AddButtonAreas(int row);

}  // namespace zeb
