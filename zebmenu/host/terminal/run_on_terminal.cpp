#include "zebmenu/host/terminal/run_on_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "zebmenu/host/posix/internal/machine_setup.h"
#include "zebmenu/host/terminal/internal/terminal.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"
#include "zebmenu/host/terminal/internal/terminfo.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host::term {
namespace {

// No program's name is written out here: it stands once in the executable, in the attribute
// block.
constexpr char kNoTerminal[] =
    "Das Programm braucht ein Terminal: Standardein- und -ausgabe sind keins.\n";

// A full screen needs a cursor that can go anywhere; without one every frame would come out
// as a stream of escape codes and text.
std::string NoCursorAddressing(const char* term) {
  const std::string name = host::Printable(term == nullptr ? "" : term);
  return "Das Programm braucht ein Terminal mit Cursorsteuerung (" +
         (term == nullptr ? std::string("TERM ist nicht gesetzt") : "TERM=" + name) + ").\n";
}

// Whether erases take the current background: what terminfo says of TERM, unless a terminal
// multiplexer stands between, which erases in its own default whatever TERM names.
bool ErasesInColour(const TerminfoFacts& terminfo) {
  return terminfo.erasesInColour && std::getenv("TMUX") == nullptr && std::getenv("STY") == nullptr;
}

RowMoves RowMovesOf(const TerminfoFacts& terminfo) {
  if (terminfo.scrollRegion) {
    return terminfo.scrollsByCount ? RowMoves::RegionByCount : RowMoves::Region;
  }
  return terminfo.insertsLines ? RowMoves::InsertDelete : RowMoves::Redraw;
}

}  // namespace

int RunOnTerminal(int argc, char** argv, int (*program)(), const RunSettings& settings) {
  const pc::MachineConfig config = MachineConfigFor(argc, argv, settings);
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    return Refuse(settings.refusalPrefix + kNoTerminal);
  const TerminfoFacts terminfo = TerminfoOf(STDOUT_FILENO);
  if (!terminfo.known || !terminfo.cursorAddressing) {
    return Refuse(settings.refusalPrefix + NoCursorAddressing(std::getenv("TERM")));
  }
  Terminal terminal;
  if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO))
    return Refuse(settings.refusalPrefix + kNoTerminal);
  TerminalHost host(
      terminal, DepthFor(terminfo.colours, std::getenv("COLORTERM"), std::getenv("TERM")),
      PrinterPath(settings, config.currentHostDir), ErasesInColour(terminfo), RowMovesOf(terminfo));
  const int status = RunMachine(host, config, program);
  terminal.Close();
  // The program's last words stand on the normal screen, after everything else.
  WriteConsole(host.ConsoleText());
  return status;
}

int RunOnTerminal(int argc, char** argv, int (*program)()) {
  return RunOnTerminal(argc, argv, program, RunSettings{});
}

}  // namespace zeb::host::term
