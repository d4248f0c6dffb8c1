#include "shell/identity.h"

#include "state/program_state.h"

std::string IdentificationLine(std::string_view name) {
  return "ZEB-005-V12 " + std::string(name) + ".EXE VERSION 1.21";
}

void SetIdentityFromBlock() {
  // The name is never written out anywhere else, so that the block stays the only place
  // the installer can find it in this program's executable.
  S.ProgramName = zeb::Ui.WorkingBlock.substr(0, 8);
  S.ProgramId = IdentificationLine(S.ProgramName);
}
