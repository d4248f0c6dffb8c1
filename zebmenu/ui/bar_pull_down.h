/// @file
/// The pull-down of a main-bar item, opened below the item with Left and Right leading to the
/// neighbouring items.
#pragma once

#include <string_view>

namespace zeb {

/// Opens the pull-down at row 2, column PullDownColumn, level 1, on choice. False when it was
/// left (ESC, or Left/Right, which queue the neighbour's opening); its window is closed then.
/// True when an entry was chosen; its window is still open.
bool OpenBarPullDown(std::string_view menuText, int& choice);

}  // namespace zeb
