// The program on a real terminal.
#include "host/terminal/run_on_terminal.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  return host::term::RunOnTerminal(argc, argv, RunProgram);
}
