// The window host's entry when it is loaded as a module (window_module.h).
#include <type_traits>

#include "window_module.h"
#include "zebmenu/host/window/run_in_window.h"

extern "C" __attribute__((visibility("default"))) int KalidoroRunInWindow(
    int argc, char** argv, int (*program)(), const zeb::host::RunSettings& settings) {
  return zeb::host::window::RunInWindow(argc, argv, program, settings);
}
static_assert(std::is_same_v<decltype(KalidoroRunInWindow), WindowModuleEntry>);
