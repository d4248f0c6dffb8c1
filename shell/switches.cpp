#include "shell/switches.h"

#include <string>

#include "state/program_state.h"
#include "toolkit/toolkit.h"

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

void SetIdentityFromBlock() {
  // The name is never written out anywhere else, so that the block stays the only place
  // the installer can find it in this program's executable.
  S.ProgramName = Ui.WorkingBlock.substr(0, 8);
  S.ProgramId = "ZEB-005-V12 " + S.ProgramName + ".EXE VERSION 1.21";
}

bool SwitchGiven(std::string_view sw) {
  if (Upper(sw) == "/M") return Upper(Ui.CommandTail).find("/M") != std::string::npos;
  return Ui.CommandTail.find(sw) != std::string::npos;
}

void ApplyLineModeSwitches() {
  if (SwitchGiven("/25")) Ui.ScreenLines = 25;
  // 43 lines are the EGA's mode; a VGA offers 25 or 50, so "/43" means nothing there.
  if (SwitchGiven("/43") && IsEGA() != 0) Ui.ScreenLines = 43;
  if (SwitchGiven("/50") && IsVGA() != 0) Ui.ScreenLines = 50;
}

int MonoModeFromStart() {
  return (IsMono() != 0 || SwitchGiven("/M") || VideoMode() == 7) ? 1 : 0;
}
