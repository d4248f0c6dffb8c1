#include "zebmenu/ui/window_output.h"

#include <algorithm>
#include <string>

#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/rounding.h"
#include "zebmenu/ui/ui_state.h"

namespace zeb {

void PaintDesktop(int borderColour, int attr, int fillChar) {
  // The border takes only the sixteen colours (the toolkit also sets the CGA register).
  const int border = PickColour(borderColour, 0);
  if (border >= 0 && border <= 15) SetBorderColour(border);
  // All rows of the largest line mode, whatever mode is on now.
  FillBox(1, 1, 50, 80, fillChar, PickColour(attr, 7));
}

void SaveScreenBlock(int top, int left, int height, int width, std::string& image) {
  // Only the part on screen is kept, so its position always fits the two leading bytes and
  // the restore puts back exactly the cells that were there. A rectangle wholly off screen
  // keeps nothing but a position.
  const int bottom = std::min(top + height - 1, 50);
  const int right = std::min(left + width - 1, 80);
  const int row = std::clamp(top, 1, 50);
  const int col = std::clamp(left, 1, 80);
  image.assign(1, static_cast<char>(row));
  image += static_cast<char>(col);
  image += SaveScreen(row, col, std::max(bottom - row + 1, 0), std::max(right - col + 1, 0));
}

void RestoreScreenBlock(const std::string& image) {
  if (image.size() < 2) return;
  RestoreScreen(static_cast<unsigned char>(image[0]), static_cast<unsigned char>(image[1]),
                std::string_view(image).substr(2));
}

void PrintInWindow(int rowOffset, int col, int attr, std::string_view text) {
  const auto inside = static_cast<std::size_t>(std::max(Ui.CurWidth - 2, 0));
  const std::string_view shown = text.substr(0, std::min(text.size(), inside));
  if (col == 0) {
    col = HalfRoundedToEven(static_cast<int>(inside) - static_cast<int>(shown.size()) + 2);
  }
  PrintAt(Ui.CurRow + rowOffset, Ui.CurCol + col, shown, PickColour(attr, Ui.MonoTextColour));
}

void MouseWindow(int row, int col, int height, int width, int moveFlag) {
  const int top = std::max(row, 1);
  const int left = std::max(col, 1);
  const int bottom = std::min(row + height - 1, Ui.ScreenLines);
  const int right = std::min(col + width - 1, 80);
  MouseSetRange(top, left, bottom, right);
  if (moveFlag > 0) MouseMoveTo(top, left);
}

void MouseMoveTo(int row, int col) {
  MouseSetPos(row, col);
}

void AddCloseBox() {
  PrintCharsAt(Ui.CurRow, Ui.CurCol, "\x0a");  // the colour there stays
  MouseAreaAdd(Ui.CurRow, Ui.CurCol, 1, 1, 27, 0);
}

}  // namespace zeb
