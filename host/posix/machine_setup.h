// The emulated PC as a Linux command sets it up: from the environment, the command line and
// the directories the program runs in, the same whichever host shows it.
#pragma once

#include <optional>
#include <string>

#include "zebmenu/host/posix/printer_port.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host {

// KAL_ADAPTER (vga, ega, cga, mono; any case; empty or unset: vga), the locale's country,
// the program's own path, the current directory and the command line as its tail. A setting
// the program does not know is refused, never silently replaced: nothing then, and refusal
// holds the line to print.
std::optional<pc::MachineConfig> MachineConfigFromEnvironment(int argc, char** argv,
                                                              std::string& refusal);

// KAL_PRINTER: a file or device for LPT1, used as named; else the default file LPT1.PRN in the
// directory the program started in.
PrinterChoice PrinterPath(const std::string& startDir);

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text);

}  // namespace zeb::host
