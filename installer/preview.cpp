#include "installer/preview.h"

#include <string>

#include "pc/keys.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/helpers.h"
#include "ui/menus.h"
#include "ui/windows.h"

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
  PrintHotkeyItem(kTopRow, kSampleBar, Ui.MenuColours[4], Ui.MenuColours[5]);
  ColorBox(kTopRow, 6, 1, 14, Ui.MenuColours[6]);

  for (int level = 1; level <= 4; ++level) {
    Ui.PendingMenu = kSampleMenu;
    int choice = 3;
    // The queued Enter lets the menu draw itself and return at once.
    PutKeys(pc::keys::KeyBytes({pc::keys::Queued(pc::keys::kEnter.ch)}));
    const int depthBefore = Ui.WindowDepth;
    PullDownMenu(kTopRow + 1, 7 + 18 * (level - 1), level, choice);
    // A menu that was left instead of chosen (a click or the right button got in before the
    // queued Enter) has closed its own window; keeping it would throw away the caller's.
    if (Ui.WindowDepth > depthBefore) KeepWindowAsBackground();
  }

  SelectWindow(Ui.WindowDepth);
}
