/*
 * Reads the steady clock for measuring time and the system clock for the local date.
 */
#include "zebmenu/host/posix/internal/clock.h"

#include <chrono>
#include <ctime>

namespace zeb::host {

std::int64_t MonotonicMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

pc::Date LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return pc::Date{};
  // tm counts years from 1900 and months from 0: 126 and 11 give 2026 and 12.
  return pc::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

}  // namespace zeb::host
