// Dialog boxes described by the pending strings.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zeb {

void WaitBox(int row, int col, std::string_view text);
void QuestionBox(int row, int col, std::string_view text);
void HelpBox(std::string_view title, std::string_view text);
// What Tab does in the box's line editor, as the toolkit's LineEdit takes it: it may change
// the text (at most width characters) and the cursor, a 0-based place in it.
using TabHandler = std::function<void(std::string& text, std::size_t& cursor, std::size_t width)>;
// A line editor in a box; onTab, where given, is what Tab does in it.
void InputBox(int row, int col, std::string_view mask, std::string& text,
              const TabHandler& onTab = {});

}  // namespace zeb
