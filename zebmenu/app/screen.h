/// @file
/// The screen under the menus: the desktop, text at a place, and windows of a menu level's look
/// for a program's own contents.
#pragma once

#include <cstdint>
#include <string_view>

#include "zebmenu/app/look.h"

namespace zeb::app {

/// The rows the screen shows: 25, 43 or 50.
[[nodiscard]] int ScreenRows();

/// Fills the whole screen with fill in attr: the desktop the menus and boxes stand on. A run
/// starts on ▒ in light grey on blue.
void PaintDesktop(std::uint8_t attr = Attribute(Colour::LightGrey, Colour::Blue),
                  char32_t fill = U'\u2592');

/// UTF-8 text at a screen cell (row 1 to ScreenRows(), column 1 to 80) in attr, cut at the
/// right edge; a place off the screen shows nothing.
void PrintAt(int row, int col, std::string_view text, std::uint8_t attr);

/// A window in the look of a menu level (1 to 4): its frame style and window colour, the
/// shadow, and title centred on the top frame line in the level's hotkey colour. It opens when
/// made and closes when it goes, giving back exactly what it covered. row or col 0 centre it;
/// height and width count the frame. Windows close in the reverse order of their opening. A
/// window gone because the run ends (Alt+X) stays on the screen, which the run clears anyway.
/// Misuse, said in one line and ending the run with status 70: a level other than 1 to 4, a
/// window larger than the screen.
class Window {
 public:
  /// Opens the window at row, col (screen cells from 1; 0 centres), height x width with its
  /// frame, in the look of level, with title (UTF-8; empty: none) on its top frame line.
  Window(int row, int col, int height, int width, int level, std::string_view title = {});
  /// Closes it, unless a window opened after it is still open or the run is ending.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The level's record the window draws with.
  [[nodiscard]] const Level& look() const { return look_; }

  /// UTF-8 text on inside row row (1 the first) from inside column col (1 the first, 0 centred)
  /// in attr, cut at the frame.
  void Print(int row, int col, std::string_view text, std::uint8_t attr);
  /// The same in the level's text colour.
  void Print(int row, int col, std::string_view text) { Print(row, col, text, look_.text); }

  /// Waits for any key or a click on the window's top-left corner (ESC) and gives back its
  /// code: a character's code (Enter 13, ESC 27, "a" 97), or 1000 and the scan code for a key
  /// without one (F1 1059, Up 1072, Down 1080).
  int WaitForKey();

 private:
  Level look_;
  int depth_ = 0;
  int unwinding_ = 0;  ///< exceptions in flight when it opened
};

}  // namespace zeb::app
