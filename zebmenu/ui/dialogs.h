// Dialog boxes described by the pending strings.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

void WaitBox(int row, int col, std::string_view text);
void QuestionBox(int row, int col, std::string_view text);
void HelpBox(std::string_view title, std::string_view text);
void InputBox(int row, int col, std::string_view mask, std::string& text);

}  // namespace zeb
