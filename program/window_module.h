// The window host as a module loaded by name, so that a start in a terminal loads neither SDL2
// nor anything SDL2 brings with it (X11, Wayland, sound servers).
#pragma once

#include "zebmenu/host/posix/run_settings.h"

// The module's file, in the directory of the running executable.
inline constexpr char kWindowModuleFile[] = "zebmenu-window.so";
// What the module exports: runs program in a window as zeb::host::window::RunInWindow does.
inline constexpr char kWindowModuleEntry[] = "KalidoroRunInWindow";
using WindowModuleEntry = int(int argc, char** argv, int (*program)(),
                              const zeb::host::RunSettings& settings);

// Loads the window module beside the executable and runs program in it. When the module or
// SDL2 cannot be loaded: one German line on standard error naming what is missing, and 1.
int RunInWindowModule(int argc, char** argv, int (*program)(),
                      const zeb::host::RunSettings& settings);
