/*
 * Serves a program run without a screen: pauses, clock and date are real, but the first wait for
 * input ends the program.
 */
#include "zebmenu/host/posix/internal/screenless_host.h"

#include <chrono>
#include <thread>

#include "zebmenu/host/posix/internal/clock.h"
#include "zebmenu/pc/program_end.h"

namespace zeb::host {

void ScreenlessHost::WaitForInput(pc::Machine&, std::int64_t) {
  pc::EndProgram();
}

void ScreenlessHost::Sleep(pc::Machine&, std::int64_t micros) {
  // A zero or negative pause returns at once.
  if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

std::int64_t ScreenlessHost::NowMicros() {
  return MonotonicMicros();
}

pc::Date ScreenlessHost::Today() {
  return LocalDate();
}

}  // namespace zeb::host
