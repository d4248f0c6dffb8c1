// DEMO.EXE on a real terminal.
#include "demo/demo_program.h"
#include "zebmenu/app/run.h"
#include "zebmenu/ui/stored_block.h"

namespace {

// What KALIDORO finds and rewrites in this executable.
ZEB_ATTRIBUTE_BLOCK(kStoredBlock);

}  // namespace

int main(int argc, char** argv) {
  return zeb::app::Run(argc, argv, demo::Calendar,
                       {.block = &kStoredBlock, .look = demo::DefaultLook()});
}
