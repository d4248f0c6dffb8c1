// DEMO.EXE on a real terminal.
#include "demo/demo_program.h"
#include "zebmenu/host/terminal/run_on_terminal.h"
#include "zebmenu/ui/stored_block.h"

using namespace zeb;

namespace {

// What KALIDORO finds and rewrites in this executable.
ZEB_ATTRIBUTE_BLOCK(kStoredBlock);

int Demo() {
  return demo::RunDemo(StoredBlock(kStoredBlock));
}

}  // namespace

int main(int argc, char** argv) {
  return host::term::RunOnTerminal(argc, argv, Demo);
}
