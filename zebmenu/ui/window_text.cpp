#include "zebmenu/ui/window_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/window_output.h"

namespace zeb {

namespace {

const std::string kEsc = pc::keys::KeyText(pc::keys::kEsc);
const std::string kEnter = pc::keys::KeyText(pc::keys::kEnter);

int Code(char c) {
  return static_cast<std::uint8_t>(c);
}

}  // namespace

void PrintWindowText() {
  if (Ui.PendingText.empty()) return;
  const int colour = Code(Ui.PendingText[0]);
  Ui.ParseBuffer = Ui.PendingText.substr(1);
  const auto lines = std::count(Ui.PendingText.begin(), Ui.PendingText.end(), '|');
  for (int k = 1; k <= lines; ++k) {
    const std::string line = NextField();
    // An empty field has no column character, and a column character below "0" names no
    // column inside the window: such a line is not printed.
    if (line.empty() || Code(line[0]) < '0') continue;
    PrintInWindow(k, Code(line[0]) - '0', colour, std::string_view(line).substr(1));
  }
  Ui.PendingText.clear();
}

void ButtonSet(std::string& setNumber, std::string& allowedKeys) {
  switch (LeadingNumber(setNumber)) {
    case 1:
      setNumber = "[ESC]";
      allowedKeys = kEsc;
      break;
    case 2:
      setNumber = "[RETURN]";
      allowedKeys = kEnter;
      break;
    case 3:
      setNumber = "[RETURN] [ESC]";
      allowedKeys = kEnter + kEsc;
      break;
    case 4:
      setNumber = "[JA] [NEIN]";
      allowedKeys = "JNjn" + kEsc;
      break;
    default:
      // Any other number is shown as it is, and the keys stay as the caller left them
      // (normally none, so that every key answers).
      break;
  }
  if (allowedKeys.find(kEsc) != std::string::npos) AddCloseBox();
  const int bottom = Ui.CurRow + Ui.CurHeight - 1;
  PrintCharsAt(bottom, Ui.CurCol + 2, setNumber);
  AddButtonAreas(bottom);
  GetKey(allowedKeys);
  // The key that answered must not act again in the caller's loop; KeyUpper keeps it.
  setNumber.clear();
  allowedKeys.clear();
  Ui.KeyText.clear();
  Ui.KeyCode = 0;
}

void AddButtonAreas(int row) {
  const std::string line = ScreenText(row, 1, 80);
  // 1-based positions, 0 when not found, as the brackets are paired: each "[" with the next
  // "]" after the one used before.
  const auto find = [&line](char c, int after) {
    const auto at = line.find(c, static_cast<std::size_t>(after));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  };
  int open = 0;
  int close = 0;
  const auto brackets = std::count(line.begin(), line.end(), '[');
  for (int b = 0; b < brackets; ++b) {
    open = find('[', open);
    close = find(']', close);
    // A bracket that is never closed, or closed before it opens, is no button; nothing
    // between the brackets leaves nothing to click on.
    if (close <= open + 1) continue;
    const std::string name =
        line.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1));

    int charCode = 0;
    int scanCode = 0;
    for (int i = 1; i <= UiState::KeyNameCount; ++i) {
      const std::string& entry = Ui.KeyNames[i];
      if (entry.size() >= 2 && entry.compare(2, std::string::npos, name) == 0) {
        charCode = Code(entry[0]);
        scanCode = Code(entry[1]);
      }
    }
    if (charCode == 0 && scanCode == 0) charCode = Code(name[0]);
    MouseAreaAdd(row, open + 1, 1, close - open - 1, charCode, scanCode);
  }
}

}  // namespace zeb
