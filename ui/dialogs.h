// Dialog boxes described by the pending strings.
#pragma once

#include <string>
#include <string_view>

void PrintWindowText();
// Shows the buttons of the set named in setNumber, waits for an allowed key and closes the
// window; both arguments, KeyText and KeyCode are emptied, KeyUpper keeps the answer.
void ButtonSet(std::string& setNumber, std::string& allowedKeys);
void AddButtonAreas(int row);
void WaitBox(int row, int col, std::string_view text);
void QuestionBox(int row, int col, std::string_view text);
void HelpBox(std::string_view title, std::string_view text);
void InputBox(int row, int col, std::string_view mask, std::string& text);
