/// @file
/// Pull-down menus described by strings, and the mechanics of the menu bar. Menus take their
/// frame style and colours from a menu level of the attribute block (Ui.MenuColours).
#pragma once

#include <string_view>

namespace zeb {

/// The eight key characters that make a pull-down entry a separator line (code page 437:
/// "-", "=", a single and a double line, "≡", "∙", "·", "■").
inline constexpr std::string_view kSeparatorChars = "-=\xc4\xcd\xf0\xf9\xfa\xfe";

/// Fills Ui.MenuColours[1..7] with the seven codes of a menu level of Ui.WorkingBlock: 0 the
/// bar, 1 to 4 the menu levels; while Ui.MonoMode is 1, level 5, the monochrome set.
void LoadMenuColours(int level);

/// Prints one line of the current window in colour, across its whole inside width, with the
/// letters between "@" marks in hotkeyColour ("@E@nde" marks the E).
void PrintHotkeyItem(int rowOffset, std::string_view text, int colour, int hotkeyColour);

/// Shows Ui.PendingMenu as a pull-down and waits for a choice.
///
/// The menu string is a sequence of entries, each ended by "|" (the last one too); an entry is
/// its key character and its text. The key character decides the entry's kind: "@" an entry
/// that cannot be chosen (in MenuColours[7]); one of kSeparatorChars a separator line of that
/// character; a blank (or any code up to 32) an entry without a marked hotkey; anything else
/// the entry's hotkey, whose first occurrence in the text is marked ("GGruß|EEnde|"). Typing a
/// key character (letters in either case) chooses its entry. Ui.MenuLeaveKeys and
/// Ui.EscapeKey, set just before, add keys that leave it.
///
/// @param row, col  the pull-down window's top row and left column.
/// @param level     the menu level, 1 to 4, whose frame and colours it takes.
/// @param choice    in: the entry highlighted first (1-based); out: the entry chosen or the
///                  one highlighted when it was left.
/// @post Ui.KeyCode is 13 when an entry was chosen (its window is still open, for a sub-menu
///       or a dialog beside it: the caller closes it), 27 when it was left (its window is
///       closed); Ui.MenuChoice holds the entry's text. Left or Right, when Ui.MenuLeaveKeys
///       holds them, leave it too: Ui.CurrentItem goes to the neighbouring bar item (round
///       between 1 and Ui.InfoItem) and an Enter is queued for the bar. A menu string without
///       entries is left at once, drawing nothing. Ui.PendingMenu and Ui.MenuLeaveKeys are
///       emptied, Ui.EscapeKey is ESC again.
void PullDownMenu(int row, int col, int level, int& choice);

/// Draws the menu bar (Ui.BarText) on row 1 in level 0's colours, with stack level 0 current.
void DrawMenuBar();
/// Finds Ui.ItemStart, Ui.ItemEnd and Ui.HotkeyLetters of the Ui.ItemCount items of the bar.
void MeasureMenuBar();
/// One mouse area per bar item giving its hotkey letter; Ui.KeptMouseAreas = Ui.ItemCount.
void AddMenuBarAreas();
/// Draws the bar's item (1-based) in the selection colour.
void HighlightMenuBarItem(int item);
/// Keeps the pointer on row 1 and puts it on the start of the current item.
void ConfineMouseToMenuBar();
/// One round at the bar: drawn and measured with its areas, Ui.CurrentItem kept among the
/// items and highlighted, the pointer held on row 1; then a key: a hotkey in either case,
/// Right, Left, Home, End, Down, Enter, ESC or one of moreKeys (as GetKey takes them), left in
/// Ui.KeyText, Ui.KeyCode and Ui.KeyUpper. The bar is drawn again without the highlight.
void WaitAtMenuBar(std::string_view moreKeys);
/// Right, Left, Home and End read at the bar move Ui.CurrentItem (the next round wraps it
/// among the items); false for any other key, which is the caller's.
bool MoveAlongMenuBar();
/// The item whose hotkey is Ui.KeyUpper; 0 when no item has it.
int HotkeyItem();
/// The current item opens: Ui.PullDownColumn below it and its highlight back. Nothing for a
/// Ui.CurrentItem outside the items.
void OpenCurrentBarItem();

}  // namespace zeb
