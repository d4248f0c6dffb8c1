/// @file
/// The pull-down of a main-bar item, opened below the item with Left and Right leading to the
/// neighbouring items.
#pragma once

#include <string_view>

namespace zeb {

/// Opens a bar item's pull-down at row 2, column Ui.PullDownColumn, in menu level 1, with Left
/// and Right leading to the neighbouring items (round from Ui.InfoItem to the first).
///
/// @param menuText  the entries, as PullDownMenu takes them ("GGruß|EEnde|" in code page 437).
/// @param choice    in: the entry highlighted first; out: the entry chosen.
/// @return true when an entry was chosen: its window is still open (close it with
///         CloseWindow). False when it was left: its window is closed; after Left or
///         Right, Ui.CurrentItem is the neighbouring item and an Enter waits in the keyboard
///         buffer, so that the bar opens that item's pull-down next.
bool OpenBarPullDown(std::string_view menuText, int& choice);

}  // namespace zeb
