// HALLO.EXE: a whole program on the menu system. A bar with two pull-downs, a message and a
// question, drawn with the look the program carries, which KALIDORO finds and rewrites.
#include <zebmenu/app/boxes.h>
#include <zebmenu/app/menus.h>
#include <zebmenu/app/run.h>

namespace app = zeb::app;

// The look KALIDORO rewrites in HALLO.EXE; until then the menu system's default look.
ZEB_ATTRIBUTE_BLOCK(kBlock);

enum Command { kGreet, kEnd, kAbout };

int Hallo() {
  app::MenuBar bar({
      {"&HALLO", {{"&Grüß Gott", kGreet}, app::Separator(), {"&Ende", kEnd}}},
      {"&INFO", {{"Ü&ber HALLO", kAbout}}},
  });
  for (;;) {
    const auto choice = bar.Choose();  // nothing for ESC at the bar
    if (!choice || choice->id == kEnd) {
      if (app::Question("Wollen Sie HALLO beenden?") == app::Answer::Yes) return 0;
    } else if (choice->id == kGreet) {
      app::Message("Guten Tag aus HALLO.EXE!");
    } else {
      app::Message("Ein Programm auf zebmenu.\nSein Aussehen ist einstellbar.", "Über");
    }
  }
}

int main(int argc, char** argv) {
  return app::Run(argc, argv, Hallo, {.block = &kBlock});
}
