#include "demo/demo_program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "demo/calendar.h"
#include "zebmenu/app/boxes.h"
#include "zebmenu/app/clock.h"
#include "zebmenu/app/menus.h"
#include "zebmenu/app/run.h"
#include "zebmenu/app/screen.h"
#include "zebmenu/app/text.h"
#include "zebmenu/ui/stored_block.h"

namespace app = zeb::app;

namespace demo {
namespace {

enum Command {
  kThisMonth = 1,
  kDayOfYear,
  kFirstMonth,  // kFirstMonth + m - 1 for month m
  kPreviousYear = kFirstMonth + 12,
  kNextYear,
  kThisYear,
  kEnd,
};

// The window with a month's sheet draws with level 4, the last of the levels a program has.
constexpr int kSheetLevel = 4;

struct CalendarState {
  app::Date today;
  int year = 0;  // the year the months are shown of
};

CalendarState C;

std::string Padded(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

// The menus: the calendar with its quarters and their months, the year, and the end.
app::MenuBar Bar() {
  std::vector<app::MenuItem> quarters;
  for (int quarter = 1; quarter <= 4; ++quarter) {
    std::vector<app::MenuItem> months;
    for (int m = 3 * quarter - 2; m <= 3 * quarter; ++m) {
      months.emplace_back("&" + app::FromCp437(MonthName(m)), kFirstMonth + m - 1);
    }
    quarters.emplace_back("&" + std::to_string(quarter) + ". Quartal", std::move(months));
  }
  return app::MenuBar({
      {"&KALENDER",
       {{"&Dieser Monat", kThisMonth},
        {"&Monat wählen", std::move(quarters)},
        app::Separator(),
        {"&Tag im Jahr", kDayOfYear}}},
      {"&JAHR",
       {{"&Voriges Jahr", kPreviousYear},
        {"&Nächstes Jahr", kNextYear},
        {"&Heutiges Jahr", kThisYear}}},
      {"&ENDE", kEnd},
  });
}

// The last row: the program and its year, today's date on the right, in the bar's colours.
void DrawStatusLine() {
  const app::Level bar = app::CurrentLook().bar;
  const app::Date& t = C.today;
  const std::string today = app::FromCp437(DayName(Weekday(t.year, t.month, t.day))) + ", " +
                            Padded(t.day) + "." + Padded(t.month) + "." + std::to_string(t.year);
  const std::string left = " DEMO-Kalender 1.0   Jahr ";
  const std::string right = "Heute: " + today + " ";
  const int row = app::ScreenRows();
  app::PrintAt(row, 1, std::string(80, ' '), bar.text);
  app::PrintAt(row, 1, left, bar.text);
  app::PrintAt(row, static_cast<int>(left.size()) + 1, std::to_string(C.year), bar.hotkey);
  // Right-aligned one column before the edge; "ä" and the like take two bytes but one column.
  app::PrintAt(row, 80 - static_cast<int>(app::ToCp437(right).size()), right, bar.text);
}

// The month in a shadowed window of its own, today's day marked, until a key or a click.
void ShowMonth(int month, int row, int col) {
  const std::vector<std::string> sheet = MonthSheet(C.year, month);
  app::Window window(row, col, static_cast<int>(sheet.size()) + 3, 25, kSheetLevel,
                     app::FromCp437(MonthName(month)) + " " + std::to_string(C.year));
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    window.Print(static_cast<int>(i) + 1, 1, sheet[i],
                 i == 0 ? window.look().hotkey : window.look().text);
  }
  if (C.year == C.today.year && month == C.today.month) {
    const int weekday = Weekday(C.year, month, C.today.day);
    const int week = (Weekday(C.year, month, 1) + C.today.day - 1) / 7;
    window.Print(week + 2, 1 + 3 * weekday + 1, Padded(C.today.day), window.look().bar);
  }
  window.WaitForKey();
}

void ShowDayOfYear() {
  const app::Date& t = C.today;
  const int day = DayOfYear(t.year, t.month, t.day);
  const int days = LeapYear(t.year) ? 366 : 365;
  app::Message("Heute ist der " + std::to_string(day) + ". Tag des Jahres " +
                   std::to_string(t.year) + ".\nBis Silvester sind es noch " +
                   std::to_string(days - day) + " Tage.",
               "Hinweis");
}

}  // namespace

app::Look DefaultLook() {
  using app::Frame;
  app::Look look;
  look.bar = {Frame::Single, 0x20, 0x2F, 0x20, 0x2E, 0x0F, 0x28};    // black on green
  look.menu1 = {Frame::Single, 0x1F, 0x1E, 0x1F, 0x1E, 0x3F, 0x17};  // pull-downs: white on blue
  look.menu2 = {Frame::Double, 0x30, 0x3F, 0x30, 0x34, 0x1F, 0x38};  // quarters: black on cyan
  look.menu3 = {Frame::DoubleSides, 0x70, 0x7F, 0x70, 0x74, 0x4F, 0x78};  // months: on grey
  look.menu4 = {Frame::DoubleTop, 0x4F, 0x4E, 0x4F, 0x4E, 0x70, 0x47};    // a sheet: white on red
  look.monochrome = {Frame::Single, 0x70, 0x0F, 0x70, 0x7F, 0x0F, 0x07};
  look.shadow = {app::ShadowPosition::BelowRight, 2, 0x08};
  return look;
}

std::string DefaultBlock(std::string_view marker) {
  return DefaultLook().ToBlock(marker);
}

int Calendar() {
  C = CalendarState{};
  C.today = app::Today();
  C.year = C.today.year;
  DrawStatusLine();
  app::MenuBar bar = Bar();
  for (;;) {
    const std::optional<app::Choice> choice = bar.Choose();
    if (!choice) continue;
    if (choice->id == kThisMonth) {
      const int shown = C.year;
      C.year = C.today.year;
      ShowMonth(C.today.month, 0, 0);
      C.year = shown;
    } else if (choice->id == kDayOfYear) {
      ShowDayOfYear();
    } else if (choice->id >= kFirstMonth && choice->id < kFirstMonth + 12) {
      ShowMonth(choice->id - kFirstMonth + 1, choice->row + 1, choice->col + 4);
    } else if (choice->id == kEnd) {
      if (app::Question("Wollen Sie das Programm beenden ?") == app::Answer::Yes) return 0;
    } else {
      if (choice->id == kPreviousYear) C.year = std::max(1583, C.year - 1);
      if (choice->id == kNextYear) C.year = std::min(9999, C.year + 1);
      if (choice->id == kThisYear) C.year = C.today.year;
      DrawStatusLine();
    }
  }
}

int RunDemo(std::string_view storedBlock) {
  zeb::StoredBlockImage image{};
  storedBlock.copy(image.bytes, sizeof image.bytes);
  return app::RunHere(Calendar, {.block = &image, .look = DefaultLook()});
}

}  // namespace demo
