// The emulated PC as a Linux command sets it up: from the program's settings, the command line
// and the directories the program runs in, the same whichever host shows it.
#pragma once

#include <string>

#include "zebmenu/host/posix/internal/printer_port.h"
#include "zebmenu/host/posix/run_settings.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host {

// The PC of settings: the locale's country, the program's own path, the current directory and
// the command line as its tail.
pc::MachineConfig MachineConfigFor(int argc, char** argv, const RunSettings& settings);

// Runs program on a PC of config that host shows, on Linux's files: the program's exit status.
int RunMachine(pc::HostPort& host, const pc::MachineConfig& config, int (*program)());

// A start that cannot go on: line on standard error, and 1 for the exit status.
int Refuse(const std::string& line);

// The program's last console lines, on standard output once its screen has gone.
void WriteConsole(const std::string& text);

// The printer of settings, used as named (a file, a device, or "|command"); without one the
// default file LPT1.PRN in the directory the program started in.
PrinterChoice PrinterPath(const RunSettings& settings, const std::string& startDir);

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text);

}  // namespace zeb::host
