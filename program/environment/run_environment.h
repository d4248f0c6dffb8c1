// What the program takes from its environment for a run: the settings of the PC it runs on.
#pragma once

#include <optional>
#include <string>

#include "zebmenu/host/posix/run_settings.h"

// KAL_ADAPTER (vga, ega, cga, mono; any case; empty or unset: vga), KAL_PRINTER (a file or
// device for LPT1; empty or unset: LPT1.PRN in the start directory) and KAL_TEST_TEMPO (1 to
// 100, for tests; any other value is normal speed). A setting the program does not know is
// refused, never silently replaced: nothing then, and refusal holds the line to print.
std::optional<zeb::host::RunSettings> RunSettingsFromEnvironment(std::string& refusal);
