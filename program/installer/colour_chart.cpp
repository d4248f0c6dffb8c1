#include "installer/colour_chart.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "installer/colour_editor.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr int kHeight = 20;
constexpr int kWidth = 69;
constexpr int kGridTop = 2;  // window row and column of code 0
constexpr int kGridLeft = 2;
constexpr int kCellWidth = 4;
const std::string kTitle = "\xf2" + std::string(20, ' ') +
                           "BITTE EINEN FARBCODE W\x8e"
                           "HLEN" +
                           std::string(20, ' ');
const std::string kKeyLine = " @RETURN@ = EINGABE" + std::string(36, ' ') + "@ESC@ = ABBRUCH ";

// Each code in its own attribute: row r shows background r, column k foreground k.
void DrawCodes() {
  for (int code = 0; code <= 255; ++code) {
    const int column = code % 16;
    std::string cell = " " + ZeroPad(code, 3);
    if (column == 15) cell += ' ';
    PrintInWindow(kGridTop + code / 16, kGridLeft + kCellWidth * column, code, cell);
  }
}

int FloorDiv(int n, int d) {
  return n >= 0 ? n / d : -((d - 1 - n) / d);
}

// The cell under the pointer, by its row and its 4-column slot. Shift+Tab typed on the
// keyboard arrives here like a click, with the pointer anywhere in the window: beside or
// below the grid that gives numbers below 0 or above 255.
int CodeAtPointer() {
  int row = 0, col = 0;
  MousePos(row, col);
  return 16 * (row - zeb::Ui.CurRow - kGridTop) +
         FloorDiv(col - zeb::Ui.CurCol - kGridLeft, kCellWidth);
}

// The number a typed code stands for; none for a blank entry.
std::optional<int> TypedCode(const std::string& text) {
  if (TrimBoth(text).empty()) return std::nullopt;
  return LeadingNumber(text);
}

// Waits for a click on the grid, Enter (then the entry box) or ESC; the code chosen, if any.
std::optional<int> ChooseCode() {
  for (;;) {
    AddCloseBox();
    MouseAreaAdd(zeb::Ui.CurRow + kGridTop, zeb::Ui.CurCol + kGridLeft, 16, 16 * kCellWidth, 0, 15);
    GetKey("");
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return std::nullopt;
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kShiftTab)) return CodeAtPointer();
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEnter)) {
      // Row 22 whatever the line mode: just below the chart as it sits on 25 lines. The box
      // keeps what it was given when it is left with ESC, so the code typed last counts
      // either way.
      InputBox(kHeight + 2, zeb::Ui.CurCol + 19, "###", S.LastTypedCode);
      return TypedCode(S.LastTypedCode);
    }
  }
}

}  // namespace

void ColourChart(int levelItem, int element) {
  zeb::Ui.PendingTitle = kTitle;
  OpenWindow(0, 0, kHeight, kWidth, 15, 5);
  DrawCodes();
  PrintHotkeyItem(kHeight - 1, kKeyLine, 240, 244);
  const std::optional<int> code = ChooseCode();
  // A number from beside the grid names no attribute, on either side of the range.
  if (code && *code >= 0 && *code <= 255) {
    WriteLevelByte(levelItem, element, static_cast<std::uint8_t>(*code));
  }
  CloseWindow();
}
