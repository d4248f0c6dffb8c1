/// @file
/// The date as the program's PC has it.
#pragma once

namespace zeb::app {

/// A day of the Gregorian calendar.
struct Date {
  int year = 1980;  ///< as written: 2027
  int month = 1;    ///< 1 to 12
  int day = 1;      ///< 1 to 31
  int weekday = 2;  ///< 0 Sunday to 6 Saturday
};

/// Today on the PC the run takes place on (the host's clock; a test's own date headless).
[[nodiscard]] Date Today();

}  // namespace zeb::app
