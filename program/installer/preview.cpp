#include "installer/preview.h"

#include <string>

#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

constexpr int kTopRow = 16;
constexpr int kRows = 8;  // rows 16 .. 23
constexpr int kLightShade = 176;

constexpr const char* kSampleBar =
    "      @E@rste  Ebene      @Z@weite Ebene      @D@ritte Ebene      @V@ierte Ebene  ";
constexpr const char* kSampleMenu = " Textfarbe|HHotkeyfarbe| Balkenfarbe|@Sperrfarbe|";

}  // namespace

void DrawPreview() {
  FillBox(kTopRow, 1, kRows, 80, kLightShade, PickColour(112, 7));

  LoadMenuColours(0);
  SelectWindow(0);
  PrintHotkeyItem(kTopRow, kSampleBar, zeb::Ui.MenuColours[4], zeb::Ui.MenuColours[5]);
  ColorBox(kTopRow, 6, 1, 14, zeb::Ui.MenuColours[6]);

  for (int level = 1; level <= 4; ++level) {
    zeb::Ui.PendingMenu = kSampleMenu;
    int choice = 3;
    // The queued Enter lets the menu draw itself and return at once.
    PutKeys(pc::keys::KeyBytes({pc::keys::Queued(pc::keys::kEnter.ch)}));
    const int depthBefore = zeb::Ui.WindowDepth;
    PullDownMenu(kTopRow + 1, 7 + 18 * (level - 1), level, choice);
    // A menu that was left instead of chosen (a click or the right button got in before the
    // queued Enter) has closed its own window; keeping it would throw away the caller's.
    if (zeb::Ui.WindowDepth > depthBefore) KeepWindowAsBackground();
  }

  SelectWindow(zeb::Ui.WindowDepth);
}
