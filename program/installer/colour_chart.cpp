#include "installer/colour_chart.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
constexpr int kMarkColour = 15;  // the chart's own: white on black
constexpr int kMonoWindowColour = 0x70;
const std::string kTitle = "\xf2" + std::string(20, ' ') +
                           "BITTE EINEN FARBCODE W\x8e"
                           "HLEN" +
                           std::string(20, ' ');
const std::string kKeyLine = " @RETURN@ = EINGABE" + std::string(36, ' ') + "@ESC@ = ABBRUCH ";

// Into the chart at a window row and column; in monochrome everything in the window's own
// attribute, whatever the key line's printing left for the window's text.
void PrintInChart(int row, int col, int attr, std::string_view text) {
  PrintAt(zeb::Ui.CurRow + row, zeb::Ui.CurCol + col, text, PickColour(attr, kMonoWindowColour));
}

// Each code in its own attribute: row r shows background r, column k foreground k.
void DrawCodes() {
  for (int code = 0; code <= 255; ++code) {
    const int column = code % 16;
    std::string cell = " " + ZeroPad(code, 3);
    if (column == 15) cell += ' ';
    PrintInChart(kGridTop + code / 16, kGridLeft + kCellWidth * column, code, cell);
  }
}

// The marked code stands between brackets in the chart's own white on black, its digits in
// their own colours: "[" on the cell's leading blank, "]" on the blank after its digits (the
// next cell's leading blank, or the extra blank of the last column). So the mark shows on
// every background, even where a code's colours are alike.
void DrawCodesMarking(int code) {
  DrawCodes();
  const int row = kGridTop + code / 16;
  const int col = kGridLeft + kCellWidth * (code % 16);
  PrintInChart(row, col, kMarkColour, "[");
  PrintInChart(row, col + kCellWidth, kMarkColour, "]");
}

// Where a key moves the mark: the arrows one cell (not past the edge), Home and End to the
// start and end of its row, PgUp and PgDn to the first and last row. None for other keys.
std::optional<int> MovedMark(int code, int keyCode) {
  int row = code / 16, column = code % 16;
  if (keyCode == KeyCodeOf(keys::kUp)) {
    row = std::max(row - 1, 0);
  } else if (keyCode == KeyCodeOf(keys::kDown)) {
    row = std::min(row + 1, 15);
  } else if (keyCode == KeyCodeOf(keys::kLeft)) {
    column = std::max(column - 1, 0);
  } else if (keyCode == KeyCodeOf(keys::kRight)) {
    column = std::min(column + 1, 15);
  } else if (keyCode == KeyCodeOf(keys::kHome)) {
    column = 0;
  } else if (keyCode == KeyCodeOf(keys::kEnd)) {
    column = 15;
  } else if (keyCode == KeyCodeOf(keys::kPgUp)) {
    row = 0;
  } else if (keyCode == KeyCodeOf(keys::kPgDn)) {
    row = 15;
  } else {
    return std::nullopt;
  }
  return 16 * row + column;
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

// Waits for a click on the grid, Enter (then the entry box, proposing the marked code) or
// ESC, while the keys move the mark; the code chosen, if any.
std::optional<int> ChooseCode(int marked) {
  DrawCodesMarking(marked);
  for (;;) {
    AddCloseBox();
    MouseAreaAdd(zeb::Ui.CurRow + kGridTop, zeb::Ui.CurCol + kGridLeft, 16, 16 * kCellWidth, 0, 15);
    GetKey("");
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return std::nullopt;
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kShiftTab)) return CodeAtPointer();
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEnter)) {
      // Row 22 whatever the line mode: just below the chart as it sits on 25 lines. The box
      // keeps what it was given when it is left with ESC, so the marked code counts either
      // way.
      std::string text = std::to_string(marked);
      InputBox(kHeight + 2, zeb::Ui.CurCol + 19, "###", text);
      return TypedCode(text);
    }
    if (const std::optional<int> moved = MovedMark(marked, zeb::Ui.KeyCode)) {
      marked = *moved;
      DrawCodesMarking(marked);
    }
  }
}

}  // namespace

void ColourChart(int levelItem, int element) {
  zeb::Ui.PendingTitle = kTitle;
  OpenWindow(0, 0, kHeight, kWidth, 15, 5);
  PrintHotkeyItem(kHeight - 1, kKeyLine, 240, 244);
  const std::optional<int> code = ChooseCode(LevelByte(levelItem, element));
  // A number from beside the grid names no attribute, on either side of the range.
  if (code && *code >= 0 && *code <= 255) {
    WriteLevelByte(levelItem, element, static_cast<std::uint8_t>(*code));
  }
  CloseWindow();
}
