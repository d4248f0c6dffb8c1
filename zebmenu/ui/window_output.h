/// @file
/// Drawing on the desktop and inside the current window, and the screen images the window
/// stack keeps. Rows and columns are 1-based screen cells; colours are attribute bytes.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

/// Paints the desktop: sets the screen's border colour and fills all 50 x 80 cells.
///
/// @param borderColour  the border's colour, 0 to 15.
/// @param attr          the cells' attribute.
/// @param fillChar      the cells' character code (177 for a medium shade).
void PaintDesktop(int borderColour, int attr, int fillChar);

/// Copies a rectangle of the screen into image: byte 1 the top row, byte 2 the left column,
/// then the cells. The rectangle is clipped to the screen.
void SaveScreenBlock(int top, int left, int height, int width, std::string& image);

/// Puts a rectangle saved by SaveScreenBlock back where it was taken; an empty image does
/// nothing.
void RestoreScreenBlock(const std::string& image);

/// Prints one line relative to the current window (Ui.CurRow ... Ui.CurWidth), cut at its
/// inside width.
///
/// @param rowOffset  the window's row: 0 the top frame line, 1 the first inside row.
/// @param col        the inside column, 1 the first; 0 centres the text on the row.
/// @param attr       the text's attribute (the monochrome colour while Ui.MonoMode is 1).
/// @param text       code page 437 bytes.
void PrintInWindow(int rowOffset, int col, int attr, std::string_view text);

/// Confines the mouse pointer to a rectangle (the current window, normally).
///
/// @param row, col       the rectangle's top row and left column.
/// @param height, width  its rows and columns.
/// @param moveFlag       1 to put the pointer inside it at once, 0 to leave it until it moves.
void MouseWindow(int row, int col, int height, int width, int moveFlag);

/// Puts the mouse pointer on a cell.
void MouseMoveTo(int row, int col);

/// A close mark in the current window's top-left corner, with a mouse area on it that gives
/// ESC.
void AddCloseBox();

}  // namespace zeb
