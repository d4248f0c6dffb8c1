// The window host's entry when it is loaded as a module (host/posix/window_module.h).
#include <type_traits>

#include "zebmenu/host/posix/internal/window_module.h"
#include "zebmenu/host/window/run_in_window.h"

extern "C" __attribute__((visibility("default"))) int ZebMenuRunInWindow(int argc, char** argv,
                                                                         int (*program)()) {
  return zeb::host::window::RunInWindow(argc, argv, program);
}
static_assert(std::is_same_v<decltype(ZebMenuRunInWindow), zeb::host::WindowModuleEntry>);
