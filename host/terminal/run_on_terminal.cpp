#include "zebmenu/host/terminal/run_on_terminal.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "zebmenu/host/posix/machine_setup.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/host/terminal/terminal.h"
#include "zebmenu/host/terminal/terminal_host.h"
#include "zebmenu/host/terminal/terminfo.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"

namespace {

// No program's name is written out here: it stands once in the executable, in the attribute
// block.
constexpr char kNoTerminal[] =
    "Das Programm braucht ein Terminal: Standardein- und -ausgabe sind keins.\n";

// A full screen needs a cursor that can go anywhere; without one every frame would come out
// as a stream of escape codes and text.
std::string NoCursorAddressing(const char* term) {
  const std::string name = zeb::host::Printable(term == nullptr ? "" : term);
  return "Das Programm braucht ein Terminal mit Cursorsteuerung (" +
         (term == nullptr ? std::string("TERM ist nicht gesetzt") : "TERM=" + name) + ").\n";
}

// Whether erases take the current background: what terminfo says of TERM, unless a terminal
// multiplexer stands between, which erases in its own default whatever TERM names.
bool ErasesInColour(const zeb::host::term::TerminfoFacts& terminfo) {
  return terminfo.erasesInColour && std::getenv("TMUX") == nullptr && std::getenv("STY") == nullptr;
}

}  // namespace

namespace zeb::host::term {

int RunOnTerminal(int argc, char** argv, int (*program)()) {
  std::string refusal;
  const std::optional<pc::MachineConfig> config = MachineConfigFromEnvironment(argc, argv, refusal);
  if (!config) {
    std::fputs(refusal.c_str(), stderr);
    return 1;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs(kNoTerminal, stderr);
    return 1;
  }
  const host::term::TerminfoFacts terminfo = host::term::TerminfoOf(STDOUT_FILENO);
  if (!terminfo.known || !terminfo.cursorAddressing) {
    std::fputs(NoCursorAddressing(std::getenv("TERM")).c_str(), stderr);
    return 1;
  }
  host::term::Terminal terminal;
  if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO)) {
    std::fputs(kNoTerminal, stderr);
    return 1;
  }
  host::term::TerminalHost host(
      terminal,
      host::term::DepthFor(terminfo.colours, std::getenv("COLORTERM"), std::getenv("TERM")),
      PrinterPath(config->currentHostDir), ErasesInColour(terminfo));
  host::PosixFileSystem files;
  int status = 0;
  {
    pc::Machine machine(host, files, *config);
    pc::MachineScope scope(machine);
    status = program();
  }
  terminal.Close();
  // The program's last words stand on the normal screen, after everything else.
  const std::string console = host.ConsoleText();
  std::fwrite(console.data(), 1, console.size(), stdout);
  std::fflush(stdout);
  return status;
}

}  // namespace zeb::host::term
