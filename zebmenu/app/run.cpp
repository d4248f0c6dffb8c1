#include "zebmenu/app/run.h"

#include <cstdio>
#include <string>

#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/app/screen.h"
#include "zebmenu/host/terminal/run_on_terminal.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menu_system.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"
#include "zebmenu/ui/working_block.h"

namespace zeb::app {
namespace {

namespace keys = pc::keys;

constexpr int kMisuseStatus = 70;

// The run in progress on a host, for the plain function the host calls.
struct HostedRun {
  const std::function<int()>* program = nullptr;
  const RunSettings* settings = nullptr;
  std::string misuse;
};
HostedRun* hosted = nullptr;

// The program's question before an end, for the menu system, which takes a plain function.
const std::function<bool()>* confirmEnd = nullptr;
bool ConfirmEnd() {
  return (*confirmEnd)();
}

void SayMisuse(const std::string& line) {
  if (line.empty()) return;
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// RunHere with the line of a misuse kept in misuse instead of said.
int RunKeepingMisuse(const std::function<int()>& program, const RunSettings& settings,
                     std::string& misuse) {
  ResetUiState();
  StartMenuSystem();
  // Without a block of its own the program's working block has a marker no one looks for.
  const std::string stored = settings.block != nullptr
                                 ? StoredBlock(*settings.block)
                                 : std::string(kMarkerLength, ' ') + std::string(45, '@');
  UseStoredBlock(stored, settings.look.ToBlock(stored));
  // What a click on a button gives: the menu system knows other buttons by their first letter.
  Ui.KeyNames[1] = keys::KeyBytes({keys::kEsc}) + "ESC";
  Ui.KeyNames[2] = keys::KeyBytes({keys::kEnter}) + "RETURN";
  confirmEnd = &settings.confirmEnd;
  if (settings.confirmEnd) SetEndCheck(ConfirmEnd);
  PaintDesktop();
  int status = 0;
  try {
    status = program();
  } catch (const pc::ProgramEnd&) {
    // Alt+X, Ctrl+Break or the terminal gone: the end below is the same.
  } catch (const MisuseError& error) {
    misuse = error.line;
    status = kMisuseStatus;
  }
  SelectWindow(0);
  zeb::PaintDesktop(0, 7, 32);
  ConsoleCursorTo(1, 1);
  return status;
}

int HostedProgram() {
  return RunKeepingMisuse(*hosted->program, *hosted->settings, hosted->misuse);
}

}  // namespace

int RunHere(const std::function<int()>& program, const RunSettings& settings) {
  RequireRun("zeb::app::RunHere");
  std::string misuse;
  const int status = RunKeepingMisuse(program, settings, misuse);
  SayMisuse(misuse);
  return status;
}

int RunWith(int argc, char** argv, std::function<int()> program, const RunSettings& settings) {
  HostedRun run{&program, &settings, {}};
  HostedRun* const outer = hosted;
  hosted = &run;
  HostRun host = settings.host;
  if (host == nullptr) host = host::term::RunOnTerminal;
  int status = 0;
  try {
    status = host(argc, argv, HostedProgram, settings.pc);
  } catch (...) {
    hosted = outer;
    throw;
  }
  hosted = outer;
  // Said once the host has given the terminal back, so that it stands on the normal screen.
  SayMisuse(run.misuse);
  return status;
}

}  // namespace zeb::app
