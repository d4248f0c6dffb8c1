// The wall clock and the calendar as both hosts give them to the PC.
#pragma once

#include <cstdint>

#include "zebmenu/pc/host_port.h"

namespace zeb::host {

// Monotonic time in microseconds.
std::int64_t MonotonicMicros();

// Today in local time, as DOS reports the date.
pc::Date LocalDate();

}  // namespace zeb::host
