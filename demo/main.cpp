// DEMO.EXE on a real terminal.
#include <cstdio>
#include <optional>
#include <string>

#include "demo/demo_program.h"
#include "environment/run_environment.h"
#include "zebmenu/app/run.h"
#include "zebmenu/ui/stored_block.h"

namespace {

// What KALIDORO finds and rewrites in this executable.
ZEB_ATTRIBUTE_BLOCK(kStoredBlock);

}  // namespace

// It runs on the PC KALIDORO's users set in the environment, as KALIDORO does.
int main(int argc, char** argv) {
  std::string refusal;
  const std::optional<zeb::host::RunSettings> settings = RunSettingsFromEnvironment(refusal);
  if (!settings) {
    std::fputs(refusal.c_str(), stderr);
    return 1;
  }
  return zeb::app::Run(argc, argv, demo::Calendar,
                       {.block = &kStoredBlock, .look = demo::DefaultLook(), .pc = *settings});
}
