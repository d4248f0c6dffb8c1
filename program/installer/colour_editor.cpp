#include "installer/colour_editor.h"

#include <string>

#include "installer/attribute_block.h"
#include "installer/colour_chart.h"
#include "installer/frame_picker.h"
#include "installer/preview.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/bar_pull_down.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr int kBarItem = 1;
constexpr int kMonoSetItem = 6;
constexpr int kResetItem = 7;

int LevelBytePosition(int levelItem, int element) {
  return 9 + 7 * (levelItem - 1) + (element - 1);
}

// The bar has no frame, no window of its own and no entries that cannot be chosen: of its
// record only the text, hotkey and bar colours mean anything.
bool Editable(int levelItem, int element) {
  return levelItem != kBarItem || (element >= 4 && element <= 6);
}

// The element menu opens beside the chosen entry of the level menu, which is the current
// window, and comes back after each choice with the same element current.
void RunElementMenu(int levelItem) {
  for (;;) {
    zeb::Ui.PendingMenu = S.ElementMenuText;
    PullDownMenu(zeb::Ui.CurRow + levelItem + 1, zeb::Ui.CurCol + 2, 2, S.CurrentElement);
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return;
    if (!Editable(levelItem, S.CurrentElement)) {
      Beep();
      S.CurrentElement = 0;
    } else if (S.CurrentElement == kFrameStyleElement) {
      FramePicker(levelItem);
    } else {
      ColourChart(levelItem, S.CurrentElement);
    }
    CloseWindow();
    DrawPreview();
  }
}

}  // namespace

void RunLevelMenu() {
  while (OpenBarPullDown(S.LevelMenuText, S.BarChoice2)) {
    if (S.BarChoice2 == kResetItem) {
      TakeWorkingBlock(S.DefaultBlock);
      ApplyShadowBytes();
      DrawPreview();
    } else if (S.BarChoice2 >= kBarItem && S.BarChoice2 <= kMonoSetItem) {
      RunElementMenu(S.BarChoice2);
    }
    // The level menu stays on screen, to be drawn over by its next opening.
    AbandonWindow();
    zeb::Ui.KeyCode = 0;
  }
}

void WriteLevelByte(int levelItem, int element, std::uint8_t value) {
  SetWorkingBlockByte(LevelBytePosition(levelItem, element), value);
}

std::uint8_t LevelByte(int levelItem, int element) {
  const int position = LevelBytePosition(levelItem, element);
  const std::string& block = zeb::Ui.WorkingBlock;
  if (position < 1 || position > static_cast<int>(block.size())) return 0;
  return static_cast<std::uint8_t>(block[static_cast<std::size_t>(position - 1)]);
}
