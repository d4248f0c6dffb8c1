// An emulated PC with the program state a key reader finds in the running program.
#pragma once

#include <string>
#include <utility>

#include "host/headless/headless_host.h"
#include "tests/support/ui_state.h"

class InputPc {
 public:
  explicit InputPc(std::string commandTail = "") {
    PrepareUiState();
    Ui.CommandTail = std::move(commandTail);
    Ui.WorkingBlock = std::string("KALI") + "DORO" + std::string(45, '\x17');
  }

  host::HeadlessHost& script() { return pc.host; }
  int beeps() const { return static_cast<int>(pc.host.beeps().size()); }

  host::HeadlessPc pc;
};
