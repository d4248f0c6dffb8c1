// DEMO.EXE on a real terminal.
#include <cstdio>
#include <optional>
#include <string>

#include "demo/demo_program.h"
#include "environment/run_environment.h"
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

// It runs on the PC KALIDORO's users set in the environment, as KALIDORO does.
int main(int argc, char** argv) {
  std::string refusal;
  const std::optional<host::RunSettings> settings = RunSettingsFromEnvironment(refusal);
  if (!settings) {
    std::fputs(refusal.c_str(), stderr);
    return 1;
  }
  return host::term::RunOnTerminal(argc, argv, Demo, *settings);
}
