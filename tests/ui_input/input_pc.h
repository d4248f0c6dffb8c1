// An emulated PC with the program state a key reader finds in the running program.
#pragma once

#include <string>

#include "host/headless/headless_host.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/windows.h"

class InputPc {
 public:
  explicit InputPc(std::string commandTail = "") {
    ResetProgramState();
    ToolkitInit();
    S.FieldSep = "|";
    S.CommandTail = std::move(commandTail);
    S.WorkingBlock = std::string("KALI") + "DORO" + std::string(45, '\x17');
    S.ScreenLines = S.StartLines = 25;
    S.WinRow[0] = 0;
    S.WinCol[0] = 0;
    S.WinHeight[0] = 27;
    S.WinWidth[0] = 82;
    SelectWindow(0);
  }

  host::HeadlessHost& script() { return pc.host; }
  int beeps() const { return static_cast<int>(pc.host.beeps().size()); }

  host::HeadlessPc pc;
};
