// The menu and dialog mark-up as the program takes it from its data file: the bar text with
// everything the bar opens, the pull-down menus, the help text with its button, and the key
// line whose buttons give the keys the key names tell. Each input is one run from the start
// screen with a short key script; when the script runs out the run ends where it waits.
//
// Input: the script's length in bytes (low four bits) and the display (the next two: 25, 50
// or 43 lines, or monochrome); what is looked at; the menu's row, column, and level with its
// first entry; the script; then the content of KALIDORO.ZEB.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/window_text.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using fuzz::Require;

// The adapters and switches of the line modes and of monochrome.
struct Display {
  pc::Adapter adapter;
  const char* switches;
};
constexpr std::array<Display, 4> kDisplays = {Display{pc::Adapter::Vga, ""},
                                              {pc::Adapter::Vga, "/50"},
                                              {pc::Adapter::Ega, "/43"},
                                              {pc::Adapter::Mda, ""}};

// The pull-down texts; all but the element menu open from the bar, where Left and Right
// leave them.
constexpr std::array<std::string ProgramState::*, 7> kMenus = {
    &ProgramState::LoadSaveMenuText,    &ProgramState::LevelMenuText,
    &ProgramState::ShadowMenuText,      &ProgramState::ShadowPositionMenuText,
    &ProgramState::ShadowWidthMenuText, &ProgramState::ShadowColourMenuText,
    &ProgramState::ElementMenuText};
constexpr std::size_t kBarMenus = 6;

// What is looked at: the bar, one of the menus, the help box or the key line.
constexpr int kBar = 0;
constexpr int kFirstMenu = 1;
constexpr int kHelp = kFirstMenu + static_cast<int>(kMenus.size());
constexpr int kKeyLine = kHelp + 1;

// The window stack is as it was once what open left open is closed; with screenBack the
// screen shows again what the windows covered.
template <typename Open>
void Closes(const pc::Video& video, bool screenBack, Open open) {
  const int depth = zeb::Ui.WindowDepth;
  const fuzz::Screen before = fuzz::Snapshot(video);
  open();
  while (zeb::Ui.WindowDepth > depth) CloseWindow();
  Require(zeb::Ui.WindowDepth == depth, "the window stack is back at its depth");
  Require(!screenBack || fuzz::Snapshot(video) == before, "closing brings back what was covered");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t head = in.Byte();
  const Display display = kDisplays[(head >> 4) & 3];
  const int looked = in.Byte() % (kKeyLine + 1);
  const int menuRow = in.Byte() % 52;
  const int menuCol = in.Byte() % 82;
  const std::uint8_t levelByte = in.Byte();
  const int level = levelByte % 6;
  const int firstChoice = levelByte / 6;
  const std::string scriptBytes = in.Take(head & 15);

  ResetProgramState();
  fuzz::FuzzPc pc(display.adapter, display.switches);
  pc.files.Put(std::string(fuzz::kProgramHostDir) + "/KALIDORO.ZEB", in.Rest());
  try {
    StartUp();
    // The keys a first start queues would open the manual instead of what is looked at here.
    pc.machine.keyboard.Clear();
    fuzz::Input script(reinterpret_cast<const std::uint8_t*>(scriptBytes.data()),
                       scriptBytes.size());
    while (!script.empty()) fuzz::AddScriptStep(pc.host, script);

    if (looked == kBar) {
      PrepareMenuBar();
      MainLoop();
    } else if (looked < kHelp) {
      // A menu's window is as wide as its longest entry: all it draws is inside what it saves.
      const auto menu = static_cast<std::size_t>(looked - kFirstMenu);
      Closes(pc.machine.video, true, [&] {
        zeb::Ui.PendingMenu = S.*kMenus[menu];
        if (menu < kBarMenus)
          zeb::Ui.MenuLeaveKeys = pc::keys::KeyBytes({pc::keys::kLeft, pc::keys::kRight});
        int choice = firstChoice;
        PullDownMenu(menuRow, menuCol, level, choice);
      });
    } else if (looked == kHelp) {
      // Its lines stand in the columns the file gives them, and a long one runs past the box.
      Closes(pc.machine.video, false, [] { HelpBox("DER DATEI-LESER", S.ReaderHelpText); });
    } else {
      PrintHotkeyItem(zeb::Ui.ScreenLines, S.ReaderKeyLine, 0x78, 0x7F);
      AddButtonAreas(zeb::Ui.ScreenLines);
      GetKey("");
    }
  } catch (const host::ScriptEnded&) {
    // Waiting with the script used up: the run ends here.
  } catch (const pc::ProgramEnd&) {
    // A click on a button whose key name gives Alt+X or Ctrl+Break ends the program.
  }
  ResetProgramState();
  return 0;
}
