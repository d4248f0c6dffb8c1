// The calendar the sample program shows: the Gregorian calendar, weeks from Monday, German
// names in code page 437.
#pragma once

#include <string>
#include <vector>

namespace demo {

bool LeapYear(int year);
int DaysInMonth(int year, int month);
// 0 for Monday to 6 for Sunday.
int Weekday(int year, int month, int day);
// 1 for the first of January.
int DayOfYear(int year, int month, int day);
// "Januar" to "Dezember".
std::string MonthName(int month);
// "Montag" to "Sonntag", weekday as Weekday gives it.
std::string DayName(int weekday);
// The sheet of a month: the line of weekday names, then one line a week, each day in three
// columns, the first week starting in its weekday's column.
std::vector<std::string> MonthSheet(int year, int month);

}  // namespace demo
