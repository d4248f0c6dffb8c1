/*
 * Calendar arithmetic from the arguments alone: the month sheet is laid out from the weekday of
 * the first and the month's length, which takes leap years into account.
 */
#include "demo/calendar.h"

#include <array>

namespace demo {

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has no days, which also keeps the index below inside the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && LeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

int Weekday(int year, int month, int day) {
  // Zeller's congruence counts January and February as months 13 and 14 of the year before.
  if (month < 3) {
    month += 12;
    --year;
  }
  const int k = year % 100;
  const int j = year / 100;
  // 5 * j equals Zeller's -2 * j modulo 7 but keeps the sum from going negative, where % would
  // too. 1 January 2024 counts as month 13 of 2023: 1 + 36 + 23 + 5 + 5 + 100 = 170, h = 2,
  // Monday.
  const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
  // Turns Saturday = 0 into Monday = 0.
  return (h + 5) % 7;
}

int DayOfYear(int year, int month, int day) {
  int days = day;
  // 1 March 2024: 1 + 31 + 29 = 61.
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days;
}

std::string MonthName(int month) {
  static const std::array<std::string, 12> kNames = {
      "Januar", "Februar", "M\x84rz",   "April",   "Mai",      "Juni",
      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  return month >= 1 && month <= 12 ? kNames[static_cast<std::size_t>(month - 1)] : "";
}

std::string DayName(int weekday) {
  static const std::array<std::string, 7> kNames = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                    "Freitag", "Samstag",  "Sonntag"};
  return weekday >= 0 && weekday < 7 ? kNames[static_cast<std::size_t>(weekday)] : "";
}

std::vector<std::string> MonthSheet(int year, int month) {
  std::vector<std::string> lines = {" Mo Di Mi Do Fr Sa So"};
  std::string week(static_cast<std::size_t>(3 * Weekday(year, month, 1)), ' ');
  for (int day = 1; day <= DaysInMonth(year, month); ++day) {
    week += day < 10 ? "  " : " ";
    week += std::to_string(day);
    // Seven days of three columns fill a week, leading blanks included.
    if (week.size() == 21) {
      lines.push_back(week);
      week.clear();
    }
  }
  // Empty when the month ended on a Sunday, so no blank line follows.
  if (!week.empty()) lines.push_back(week + std::string(21 - week.size(), ' '));
  return lines;
}

}  // namespace demo
