/// @file
/// Boxes as functions: each opens a box centred on the screen, waits for the answer, closes
/// the box and gives the answer back. Texts are UTF-8 (see text.h for characters code page 437
/// has not); "\n" starts a new line, and a line too long for the box is wrapped at its last
/// blank before the edge. A click on a button works like its key, and so does a click on the
/// box's top-left corner or the right mouse button for ESC, where ESC answers the box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zeb::app {

/// A message with the button [ESC], in the look's first menu level (its frame, window and text
/// colours, the title in its hotkey colour): the box a program's own menus open. It returns when
/// ESC (or a click on [ESC]) closed it. The box is as wide as the longest line and two blanks
/// on each side; more lines than the screen holds are misuse (one line on standard error, the
/// run ends with status 70).
void Message(std::string_view text, std::string_view title = {});

/// A message with [RETURN] [ESC], as Message: true for Enter (or a click on [RETURN]), false
/// for ESC.
[[nodiscard]] bool Confirm(std::string_view text, std::string_view title = {});

/// The answer to a Question.
enum class Answer {
  Yes,     ///< J, j or a click on [JA]
  No,      ///< N, n or a click on [NEIN]
  Escape,  ///< ESC, a click on the corner or the right mouse button
};

/// A question on one line with [JA] [NEIN], yellow on magenta, the menu system's question box
/// (its colours are its own, not the look's). A question wider than the screen holds with the
/// box's frame and the shadow is misuse.
[[nodiscard]] Answer Question(std::string_view question);

/// A one-line input box, white on blue with title on its frame: the field is as wide as mask,
/// whose characters say what may be typed at each place: "L" any printable character, letters
/// turned into capitals; "#" digits; any other character any printable character as typed. text
/// is proposed: the first character typed replaces it. The text entered with Enter (or Up,
/// Down, PgUp, PgDn or an F-key, which end the field too), without the blanks after it; nothing
/// for ESC. A mask wider than the screen holds with the box's frame and the shadow is misuse.
[[nodiscard]] std::optional<std::string> Input(std::string_view title, std::string_view mask,
                                               std::string_view text = {});

/// A help text with [ESC] below the menu bar, 74 columns wide, black on green with title in
/// white on its frame: lines from the second inside column, 71 characters at most. It returns
/// when ESC closed it. More lines than the screen holds are misuse.
void Help(std::string_view title, std::string_view text);

/// "MOMENT BITTE" over text, in a box of blocks, while the program works; the box closes when
/// the value goes (not when the run ends, which clears the screen). Windows opened while it
/// stands must be closed before it goes. A text wider than the screen holds is misuse.
class WaitBox {
 public:
  /// Opens the box over text (UTF-8, one line), centred.
  explicit WaitBox(std::string_view text);
  /// Closes it.
  ~WaitBox();
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;

 private:
  int unwinding_ = 0;  ///< exceptions in flight when it opened
};

}  // namespace zeb::app
