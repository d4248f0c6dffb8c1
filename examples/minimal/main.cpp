// HALLO.EXE: the smallest whole program on the menu system. A bar of two items, a pull-down
// and a message box, all drawn with the attribute block the program carries, which KALIDORO
// finds in HALLO.EXE and rewrites.
#include <zebmenu/host/terminal/run_on_terminal.h>
#include <zebmenu/pc/keys.h>
#include <zebmenu/pc/program_end.h>
#include <zebmenu/ui/bar_pull_down.h>
#include <zebmenu/ui/menu_system.h>
#include <zebmenu/ui/menus.h>
#include <zebmenu/ui/stored_block.h>
#include <zebmenu/ui/ui_state.h>
#include <zebmenu/ui/window_output.h>
#include <zebmenu/ui/windows.h>
#include <zebmenu/ui/working_block.h>

#include <string>

namespace keys = zeb::pc::keys;
using zeb::pc::keys::KeyCodeOf;

namespace {

// The block, once in the program: KALIDORO's "SPEICHERN" rewrites these 53 bytes in the file.
ZEB_ATTRIBUTE_BLOCK(kBlock);

// The look until then (the block's 45 "@" say it was never configured): a frame style and six
// colours for each of the bar, menu levels 1 to 4 and the monochrome set, then the shadow's
// position, width and colour.
std::string DefaultLook(const std::string& marker) {
  return marker +
         "\x01\x70\x74\x70\x74\x1f\x78"
         "\x01\x1f\x1e\x1f\x1e\x70\x17"
         "\x02\x30\x3f\x30\x34\x1f\x38"
         "\x03\x70\x7f\x70\x74\x2f\x78"
         "\x04\x3f\x3e\x30\x31\x1f\x38"
         "\x01\x70\x0f\x70\x7f\x0f\x07"
         "\x04\x02\x08";
}

void Greet() {
  zeb::LoadMenuColours(1);
  zeb::Ui.PendingText =
      std::string(1, static_cast<char>(zeb::Ui.MenuColours[4])) + "0|0Guten Tag aus HALLO.EXE!|0|";
  // [ESC]; assigned as a string, since GCC 12 at -O3 warns falsely (-Wrestrict) on a literal.
  zeb::Ui.PendingButtons = std::string("1");
  zeb::OpenWindow(0, 0, 0, 30, zeb::Ui.MenuColours[2], zeb::Ui.MenuColours[1]);
}

int Hallo() {
  try {
    zeb::StartMenuSystem();
    const std::string stored = zeb::StoredBlock(kBlock);
    zeb::UseStoredBlock(stored, DefaultLook(stored.substr(0, zeb::kMarkerLength)));
    zeb::Ui.KeyNames[1] = keys::KeyBytes({keys::kEsc}) + "ESC";  // what a click on [ESC] gives
    zeb::PaintDesktop(0, 0x17, 177);
    zeb::Ui.BarText = " @H@ALLO  @E@NDE ";
    zeb::Ui.ItemCount = 2;
    int choice = 1;
    for (;;) {
      zeb::WaitAtMenuBar("");  // a hotkey, a click on an item (its hotkey), Enter, Down, ...
      if (zeb::Ui.KeyUpper == "E") break;
      if (zeb::Ui.KeyUpper != "H" && zeb::Ui.KeyCode != KeyCodeOf(keys::kEnter) &&
          zeb::Ui.KeyCode != KeyCodeOf(keys::kDown))
        continue;
      zeb::Ui.PullDownColumn = zeb::Ui.ItemStart[1] + 1;
      while (zeb::OpenBarPullDown("GGru\xe1|EEnde|", choice)) {
        zeb::CloseWindow();
        if (choice == 2) throw zeb::pc::ProgramEnd{};
        Greet();
      }
    }
  } catch (const zeb::pc::ProgramEnd&) {
    // Alt+X, Ctrl+Break, "Ende" or the terminal gone.
  }
  zeb::SelectWindow(0);
  zeb::PaintDesktop(0, 7, 32);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return zeb::host::term::RunOnTerminal(argc, argv, Hallo);
}
