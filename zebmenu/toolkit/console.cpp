/*
 * Writes console lines both into video memory at the cursor's row and to the host, and places the
 * cursor.
 */
#include <string_view>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

void ConsoleWriteLine(std::string_view text, int attr) {
  pc::Machine& machine = pc::M();
  const int row = machine.video.cursorRow();
  const auto colour = static_cast<std::uint8_t>(attr);
  // Text past column 80 is cut here, while the host below gets the whole line.
  for (int col = 0; col < static_cast<int>(text.size()) && col < pc::Video::kCols; ++col) {
    machine.video.Put(row, col, pc::Cell{static_cast<std::uint8_t>(text[col]), colour});
  }
  machine.video.SetCursor(row + 1, 0, machine.video.cursorVisible());
  machine.host().ConsoleWrite(text, attr);
}

void ConsoleCursorTo(int row, int col) {
  pc::Video& video = pc::M().video;
  // Callers count from 1, video memory from 0.
  video.SetCursor(row - 1, col - 1, video.cursorVisible());
}

}  // namespace zeb
