// The emulated PC as a Linux command sets it up: from the environment, the command line and
// the directories the program runs in, the same whichever host shows it.
#pragma once

#include <optional>
#include <string>

#include "zebmenu/host/posix/internal/printer_port.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host {

// KAL_ADAPTER (vga, ega, cga, mono; any case; empty or unset: vga), the locale's country,
// the program's own path, the current directory and the command line as its tail. A setting
// the program does not know is refused, never silently replaced: nothing then, and refusal
// holds the line to print. KAL_TEST_TEMPO (1 to 100, for tests) shortens the program's pauses
// and tones; any other value of it is normal speed.
std::optional<pc::MachineConfig> MachineConfigFromEnvironment(int argc, char** argv,
                                                              std::string& refusal);

// The same, with the refusal said on standard error.
std::optional<pc::MachineConfig> MachineConfigOrRefuse(int argc, char** argv);

// Runs program on a PC of config that host shows, on Linux's files: the program's exit status.
int RunMachine(pc::HostPort& host, const pc::MachineConfig& config, int (*program)());

// A start that cannot go on: line on standard error, and 1 for the exit status.
int Refuse(const std::string& line);

// The program's last console lines, on standard output once its screen has gone.
void WriteConsole(const std::string& text);

// KAL_PRINTER: a file or device for LPT1, used as named, or "|command"; else the default file
// LPT1.PRN in the directory the program started in.
PrinterChoice PrinterPath(const std::string& startDir);

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text);

}  // namespace zeb::host
