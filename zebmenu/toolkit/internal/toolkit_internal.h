// What the toolkit's own files share and nobody else should call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zebmenu/pc/keyboard.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace toolkit {

// A 1-based rectangle cut down to video memory, as 0-based inclusive bounds. Arguments of
// any size are computed wide, so nothing overflows and a loop over it stays short.
struct Clip {
  int top = 0, left = 0, bottom = -1, right = -1;
  bool empty() const { return top > bottom || left > right; }
};
Clip ClipToBuffer(std::int64_t row, std::int64_t col, std::int64_t height, std::int64_t width);

// The key taken last, as the line editor needs it (character 0xE0 of the grey keys read as 0).
pc::Key TakeKey(bool& got);

// Whether the hook set with SetEditKeyHook has dealt with a key the line editor took.
bool EditKeyTaken(pc::Key key);

// One field of the line editor on screen.
struct FieldPlace {
  int row = 0, col = 0, width = 0;
};

struct EditEnd {
  pc::Key key{};     // the key that ended the editing, when clicked < 0
  int clicked = -1;  // index into others of the field a left click landed on
};

// The line editor behind LineEdit and EditFields. A left click on one of others (skipping
// index self) ends the editing too; with none given the mouse is left alone. Tab calls onTab
// where one is given.
EditEnd EditLine(int row, int col, std::string_view mask, std::string& text, int attr,
                 LeadingBlanks leading, std::span<const FieldPlace> others, int self,
                 const TabHandler& onTab = {});

// Forget what an earlier run left behind.
void ResetKeyboardState();
void ResetMouseState();

}  // namespace toolkit

}  // namespace zeb
