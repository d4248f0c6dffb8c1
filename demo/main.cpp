// DEMO.EXE on a real terminal.
#include "demo/demo_program.h"
#include "host/terminal/run_on_terminal.h"
#include "ui/stored_block.h"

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
