/// @file
/// The window stack over the painted desktop: up to ten windows (Ui.kMaxDepth), each saving
/// what it covers and giving it back when it closes.
#pragma once

#include "zebmenu/ui/window_output.h"

namespace zeb {

/// Pushes a window and draws it: its shadow (Ui.shadowPosition, Ui.shadowWidth,
/// Ui.shadowColour), its frame and title, then its pending text; with buttons pending it is a
/// dialog, answered and closed when this returns (the answer in Ui.KeyUpper). The window
/// becomes the current one (Ui.CurRow ...). Uses up Ui.PendingTitle, Ui.PendingText and
/// Ui.PendingButtons.
///
/// @param row, col    top row and left column, frame included; 0 centres it on the screen.
///                    It is moved in from the sides to leave room for its shadow.
/// @param height      rows, frame included; at least the pending text's lines + 2.
/// @param width       columns, frame included.
/// @param attr        the frame's and the inside's attribute.
/// @param frameStyle  0 or less none; 1 single, 2 double, 3 double sides, 4 double top and
///                    bottom, 5 solid, 6 shade, 7 underscores, 8 and 9 (and more) mixed.
void OpenWindow(int row, int col, int height, int width, int attr, int frameStyle);

/// Closes the top window: gives back what it covered and makes the level below current. With
/// no window open it only selects level 0.
void CloseWindow();

/// Makes a stack level the current window (0 is the whole screen); a level outside 0 to 10
/// means the nearest one.
void SelectWindow(int level);

/// Pops the top window but leaves it on screen, its saved image kept in its slot: the next
/// window opened at that level with the same place draws nothing anew.
void AbandonWindow();

/// Pops the top window and keeps its picture on screen for good: nothing is given back.
void KeepWindowAsBackground();

/// Opens a level that covers the whole screen, saved whole, and draws on with level 0
/// current; CloseWindow gives the screen back.
void OpenFullScreenLevel();

}  // namespace zeb
