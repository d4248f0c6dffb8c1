// The window stack over the painted desktop.
#pragma once

#include "zebmenu/ui/window_output.h"

namespace zeb {

// Pushes a window and draws it (centring, shadow, frame), then consumes PendingTitle,
// PendingText and PendingButtons; with buttons pending it has been answered and closed when it
// returns.
void OpenWindow(int row, int col, int height, int width, int attr, int frameStyle);
void CloseWindow();
void SelectWindow(int level);

// The three ways callers use the stack besides opening and closing.
// Abandon: the window stays on screen and its saved image in its slot.
void AbandonWindow();
// Keep as background: the window's picture stays on screen for good.
void KeepWindowAsBackground();
// A level that covers the whole screen: saved whole, drawn on with level 0 current.
void OpenFullScreenLevel();

}  // namespace zeb
