/// @file
/// Dialog boxes: windows whose contents come from the pending strings (Ui.PendingTitle,
/// Ui.PendingText, Ui.PendingButtons). A row or column of 0 centres a box. The texts are code
/// page 437 bytes; the boxes' own words ("MOMENT BITTE", "[JA] [NEIN]") are German.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zeb {

/// Opens a wait box and leaves it open: "MOMENT BITTE" in its top frame line and text in its
/// middle row, in frame style 5. The caller closes it (CloseWindow) when the work is done.
///
/// @param row, col  top row and left column, 0 to centre.
/// @param text      one line, at most 76 characters to fit the screen.
void WaitBox(int row, int col, std::string_view text);

/// Asks a question with the buttons "[JA] [NEIN]" and waits for J, N (either case) or ESC, or
/// a click on a button or the close mark; the box is closed when it returns.
///
/// @param row, col  top row and left column, 0 to centre.
/// @param text      the question, one line.
/// @post Ui.KeyUpper holds the answer: "J", "N", or ESC's key text.
void QuestionBox(int row, int col, std::string_view text);

/// Shows a help text with the button "[ESC]" and waits for ESC or a click on it; the box (74
/// columns wide, at row 2) is closed when it returns.
///
/// @param title  the title's text, shown in the top frame line in attribute 0x2F ("/").
/// @param text   the lines in the window text format of PrintWindowText: the first character
///               their attribute, then each line ended by "|" and begun with its column
///               character ("0" centred, "1" the first inside column, ...).
void HelpBox(std::string_view title, std::string_view text);

/// What Tab does in the box's line editor, as the toolkit's LineEdit takes it: it may change
/// the text (at most width characters) and the cursor, a 0-based place in it.
using TabHandler = std::function<void(std::string& text, std::size_t& cursor, std::size_t width)>;

/// A one-line input field in a box of its own, edited with the toolkit's line editor; closed
/// when it returns.
///
/// @param row, col  top row and left column of the box, 0 to centre.
/// @param mask      what may be typed where, one character a position (see LineEdit); the
///                  field is as wide as the mask.
/// @param text      in: the text the field starts with; out: what was typed, unless the field
///                  was left with ESC, which leaves it as it was.
/// @param onTab     what Tab does in it, where given; elsewhere Tab is ignored.
void InputBox(int row, int col, std::string_view mask, std::string& text,
              const TabHandler& onTab = {});

}  // namespace zeb
