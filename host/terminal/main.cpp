// The program on a real terminal.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/posix/machine_setup.h"
#include "host/posix/window_module.h"
#include "host/terminal/run_on_terminal.h"
#include "shell/command_options.h"
#include "shell/program.h"

// Prints the answer and ends when the command line alone yields one; otherwise hands RunProgram to
// the host that KAL_HOST selects and returns that host's status.
int main(int argc, char** argv) {
  if (const std::optional<std::string> answer = CommandAnswer(argc, argv)) {
    std::fwrite(answer->data(), 1, answer->size(), stdout);
    // Buffered output may fail only when it is flushed, so the flush decides the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // KAL_HOST: terminal (the default) or window.
  const char* setting = std::getenv("KAL_HOST");
  // std::string must not be built from null; unset and empty both become "" and lead to the
  // terminal.
  const std::string hostName = setting == nullptr ? "" : setting;
  if (hostName == "window") return host::RunInWindowModule(argc, argv, RunProgram);
  if (!hostName.empty() && hostName != "terminal") {
    std::fputs(("KAL_HOST=" + host::Printable(hostName) +
                " ist unbekannt: erlaubt sind terminal und window.\n")
                   .c_str(),
               stderr);
    return 1;
  }
  return host::term::RunOnTerminal(argc, argv, RunProgram);
}
