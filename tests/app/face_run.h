// Running a program on the face headless: a fresh PC with a script of keys and clicks, the
// program run as a program's Run would run it, the screen read back after.
#pragma once

#include <functional>

#include "zebmenu/app/run.h"
#include "zebmenu/host/headless/headless_host.h"

// The program's status, or -1 when it was still waiting as the script ran out (its screen is
// then left as it stood).
inline int RunScript(const std::function<int()>& program,
                     const zeb::app::RunSettings& settings = {}) {
  try {
    return zeb::app::RunHere(program, settings);
  } catch (const zeb::host::ScriptEnded&) {
    return -1;
  }
}
