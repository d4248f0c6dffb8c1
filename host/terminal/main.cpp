// The program on a real terminal.
#include <cstdio>
#include <optional>
#include <string>

#include "host/terminal/run_on_terminal.h"
#include "shell/command_options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  if (const std::optional<std::string> answer = CommandAnswer(argc, argv)) {
    std::fwrite(answer->data(), 1, answer->size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return host::term::RunOnTerminal(argc, argv, RunProgram);
}
