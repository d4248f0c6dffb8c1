// An emulated PC with the program state a key reader finds in the running program.
#pragma once

#include <string>
#include <utility>

#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"

class InputPc {
 public:
  explicit InputPc(std::string commandTail = "") {
    PrepareUiState();
    zeb::Ui.CommandTail = std::move(commandTail);
    zeb::Ui.WorkingBlock = std::string("KALI") + "DORO" + std::string(45, '\x17');
  }

  zeb::host::HeadlessHost& script() { return pc.host; }
  int beeps() const { return static_cast<int>(pc.host.beeps().size()); }

  zeb::host::HeadlessPc pc;
};
