#include "installer/frame_picker.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "installer/colour_editor.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr int kHeight = 9;
constexpr int kWidth = 37;
const std::string kEscAndDigits = keys::KeyText(keys::kEsc) + "0123456789";

// The picker is dressed in the third menu level's record as the block stores it, not through
// the monochrome substitution of the menus. A byte that a short block lacks reads as 0.
int LevelThreeByte(int position) {
  if (position > static_cast<int>(zeb::Ui.WorkingBlock.size())) return 0;
  return static_cast<std::uint8_t>(zeb::Ui.WorkingBlock[static_cast<std::size_t>(position - 1)]);
}

// One sample: a 3 x 5 frame in its style at window row top, its style number in the middle,
// and a click on it types that number.
void DrawSample(int style, int top, int left) {
  const char digit = static_cast<char>('0' + style);
  DrawFrame(zeb::Ui.CurRow + top, zeb::Ui.CurCol + left, 3, 5, LevelThreeByte(33), style, 0, 1);
  PrintInWindow(top + 1, left + 2, LevelThreeByte(34), std::string(1, digit));
  MouseAreaAdd(zeb::Ui.CurRow + top, zeb::Ui.CurCol + left, 3, 5, digit,
               pc::keys::ScanCodeFor(static_cast<std::uint8_t>(digit)));
}

}  // namespace

void FramePicker(int levelItem) {
  OpenWindow(zeb::Ui.CurRow + kFrameStyleElement + 1, zeb::Ui.CurCol + 2, kHeight, kWidth,
             LevelThreeByte(31), LevelThreeByte(30));
  AddCloseBox();
  for (int k = 0; k <= 4; ++k) {
    DrawSample(k, 1, 2 + 7 * k);
    DrawSample(5 + k, 5, 2 + 7 * k);
  }
  GetKey(kEscAndDigits);
  // The style is the digit's value, not its character.
  if (zeb::Ui.KeyCode != KeyCodeOf(keys::kEsc)) {
    WriteLevelByte(levelItem, kFrameStyleElement,
                   static_cast<std::uint8_t>(zeb::Ui.KeyText[0] - '0'));
  }
  CloseWindow();
}
