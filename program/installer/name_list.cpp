/*
 * Shows names in a framed window and runs a loop that draws the visible rows, waits for a key and
 * moves the mark, until a name is picked or the list is left. The mark and the first visible name
 * are indexes into the whole list, and a click arrives as the Shift-Tab key, its row then being
 * asked of the mouse. Every way out of the loop passes through the same closing steps.
 */
#include "installer/name_list.h"

#include <algorithm>

#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using keys::KeyCodeOf;

namespace {

// The colours of the box the list belongs to: white on blue, the mark black on light grey.
constexpr int kTextAttr = 0x1F;
constexpr int kMarkAttr = 0x70;
constexpr int kFrameStyle = 1;
// Frame and a blank on either side of the names.
constexpr int kMargin = 4;

const std::string kKeys = keys::KeyText(keys::kEnter) + keys::KeyText(keys::kEsc) +
                          keys::KeyBytes({keys::kUp, keys::kDown, keys::kHome, keys::kEnd,
                                          keys::kPgUp, keys::kPgDn, keys::kShiftTab});

}  // namespace

std::optional<std::size_t> PickName(const std::vector<std::string>& names) {
  // Without names Enter would still return index 0, and the bounds of the clamp below would be
  // crossed.
  if (names.empty()) return std::nullopt;
  // Below the current window, down to the row above the status line; where that leaves no
  // room, from the second row.
  int top = zeb::Ui.CurRow + zeb::Ui.CurHeight;
  if (zeb::Ui.ScreenLines - top < 3) top = 2;
  const int count = static_cast<int>(names.size());
  // The 2 is for the frame: with 25 screen lines and top at 10, 13 names fit between frame rows 10
  // and 24.
  const int rows = std::min(count, zeb::Ui.ScreenLines - top - 2);
  std::size_t longest = 0;
  for (const std::string& name : names) longest = std::max(longest, name.size());
  const int width = std::min(static_cast<int>(longest) + kMargin, 80);
  OpenWindow(top, zeb::Ui.CurCol, rows + 2, width, PickColour(kTextAttr, 0x07), kFrameStyle);
  AddCloseBox();
  // One area covers all the rows, so the key says only that there was a click, not on which name.
  MouseAreaAdd(zeb::Ui.CurRow + 1, zeb::Ui.CurCol + 1, rows, width - 2, keys::kShiftTab.ch,
               keys::kShiftTab.scan);
  zeb::Ui.KeptMouseAreas = MouseAreaCount();

  int mark = 0;
  int first = 0;
  std::optional<std::size_t> picked;
  for (;;) {
    // Scrolls no further than needed to show the mark: with 5 rows, first = 0 and mark = 7, first
    // becomes 3. The view thus never runs past the last name.
    first = std::clamp(first, std::max(mark - rows + 1, 0), mark);
    for (int r = 0; r < rows; ++r) {
      const std::string& name = names[static_cast<std::size_t>(first + r)];
      std::string line = " " + name.substr(0, static_cast<std::size_t>(width - kMargin));
      // Padding to the full inner width wipes what the row showed before and lets the mark's bar
      // span it.
      line.resize(static_cast<std::size_t>(width - 2), ' ');
      const bool marked = first + r == mark;
      PrintAt(zeb::Ui.CurRow + 1 + r, zeb::Ui.CurCol + 1, line,
              marked ? PickColour(kMarkAttr, 0x70) : PickColour(kTextAttr, 0x07));
    }
    GetKeyWithWheel(kKeys, 1);
    const int code = zeb::Ui.KeyCode;
    if (code == KeyCodeOf(keys::kEsc)) break;
    if (code == KeyCodeOf(keys::kEnter)) {
      picked = static_cast<std::size_t>(mark);
      break;
    }
    if (code == KeyCodeOf(keys::kShiftTab)) {
      int row = 0, col = 0;
      MousePos(row, col);
      // With the window at row 10 and first = 3, a click in row 12 gives 3 + 12 - 11 = 4. Outside
      // the visible rows nothing is picked and the loop goes on.
      const int at = first + row - (zeb::Ui.CurRow + 1);
      if (at >= first && at < first + rows) {
        picked = static_cast<std::size_t>(at);
        break;
      }
    }
    if (code == KeyCodeOf(keys::kUp)) mark = std::max(mark - 1, 0);
    if (code == KeyCodeOf(keys::kDown)) mark = std::min(mark + 1, count - 1);
    if (code == KeyCodeOf(keys::kHome)) mark = 0;
    if (code == KeyCodeOf(keys::kEnd)) mark = count - 1;
    if (code == KeyCodeOf(keys::kPgUp)) mark = std::max(mark - rows, 0);
    if (code == KeyCodeOf(keys::kPgDn)) mark = std::min(mark + rows, count - 1);
  }
  CloseWindow();
  ClearMouseAreas();
  return picked;
}
