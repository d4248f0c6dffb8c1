// Drawing on the desktop and inside the current window, and the screen images the window
// stack keeps.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

void PaintDesktop(int borderColour, int attr, int fillChar);
void SaveScreenBlock(int top, int left, int height, int width, std::string& image);
void RestoreScreenBlock(const std::string& image);
void PrintInWindow(int rowOffset, int col, int attr, std::string_view text);
void MouseWindow(int row, int col, int height, int width, int moveFlag);
void MouseMoveTo(int row, int col);
void AddCloseBox();

}  // namespace zeb
