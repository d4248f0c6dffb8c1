#include "demo/demo_program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "demo/calendar.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/bar_pull_down.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menu_system.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/window_output.h"
#include "zebmenu/ui/windows.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace demo {
namespace {

// The bar's items: two with pull-downs, then the end.
constexpr int kCalendarItem = 1;
constexpr int kYearItem = 2;
constexpr int kEndItem = 3;
const std::string kBar = " @K@ALENDER  @J@AHR  @E@NDE ";

const std::string kCalendarMenu = "DDieser Monat|MMonat w\x84hlen|-|TTag im Jahr|";
const std::string kQuarterMenu = "11. Quartal|22. Quartal|33. Quartal|44. Quartal|";
const std::string kYearMenu =
    "VVoriges Jahr|NN\x84"
    "chstes Jahr|HHeutiges Jahr|";

// The window with a month's sheet draws with level 4, the last of the levels a program has.
constexpr int kSheetLevel = 4;

struct Calendar {
  int todayYear = 0, todayMonth = 0, todayDay = 0;
  int year = 0;  // the year the months are shown of
  int calendarChoice = 1, quarterChoice = 1, monthChoice = 1, yearChoice = 1;
};

Calendar C;

void DrawStatusLine() {
  const std::string today = DayName(Weekday(C.todayYear, C.todayMonth, C.todayDay)) + ", " +
                            ZeroPad(C.todayDay, 2) + "." + ZeroPad(C.todayMonth, 2) + "." +
                            std::to_string(C.todayYear);
  std::string text = " DEMO-Kalender 1.0   Jahr @" + std::to_string(C.year) + "@";
  const std::string right = "Heute: " + today + " ";
  text.resize(std::max<std::size_t>(text.size(), 81 - right.size()), ' ');
  LoadMenuColours(0);
  PrintHotkeyItem(zeb::Ui.ScreenLines, text + right, zeb::Ui.MenuColours[4],
                  zeb::Ui.MenuColours[5]);
}

void DrawDesktop() {
  SelectWindow(0);
  PaintDesktop(0, 0x17, 177);
  DrawStatusLine();
}

// The month in a shadowed window of its own, today's day marked, until a key or a click.
void ShowMonth(int month, int row, int col) {
  const std::vector<std::string> sheet = MonthSheet(C.year, month);
  LoadMenuColours(kSheetLevel);
  const int text = zeb::Ui.MenuColours[4];
  const int mark = zeb::Ui.MenuColours[5];
  zeb::Ui.PendingTitle = " " + MonthName(month) + " " + std::to_string(C.year) + " ";
  zeb::Ui.PendingButtons = "";
  OpenWindow(row, col, static_cast<int>(sheet.size()) + 3, 25, zeb::Ui.MenuColours[2],
             zeb::Ui.MenuColours[1]);
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    PrintInWindow(static_cast<int>(i) + 1, 1, i == 0 ? mark : text, sheet[i]);
  }
  if (C.year == C.todayYear && month == C.todayMonth) {
    const int weekday = Weekday(C.year, month, C.todayDay);
    const int week = (Weekday(C.year, month, 1) + C.todayDay - 1) / 7;
    PrintInWindow(week + 2, 1 + 3 * weekday + 1, zeb::Ui.MenuColours[6], ZeroPad(C.todayDay, 2));
  }
  AddCloseBox();
  GetKey("");
  CloseWindow();
}

// A message in a window of the first level's colours, answered with ESC.
void MessageBox(const std::string& line1, const std::string& line2) {
  LoadMenuColours(1);
  const int width = static_cast<int>(std::max(line1.size(), line2.size())) + 6;
  zeb::Ui.PendingTitle = " Hinweis ";
  zeb::Ui.PendingText = std::string(1, static_cast<char>(zeb::Ui.MenuColours[4])) + "0|0" + line1 +
                        "|0" + line2 + "|0|";
  zeb::Ui.PendingButtons = "1";
  OpenWindow(0, 0, 0, width, zeb::Ui.MenuColours[2], zeb::Ui.MenuColours[1]);
}

void ShowDayOfYear() {
  const int day = DayOfYear(C.todayYear, C.todayMonth, C.todayDay);
  const int days = LeapYear(C.todayYear) ? 366 : 365;
  MessageBox("Heute ist der " + std::to_string(day) + ". Tag des Jahres " +
                 std::to_string(C.todayYear) + ".",
             "Bis Silvester sind es noch " + std::to_string(days - day) + " Tage.");
}

// A quarter's months, a menu of the third level beside the quarter menu.
void RunMonthMenu(int quarter) {
  std::string months;
  for (int m = 3 * quarter - 2; m <= 3 * quarter; ++m)
    months += MonthName(m).substr(0, 1) + MonthName(m) + "|";
  for (;;) {
    zeb::Ui.PendingMenu = months;
    PullDownMenu(zeb::Ui.CurRow + quarter + 1, zeb::Ui.CurCol + 2, 3, C.monthChoice);
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return;
    ShowMonth(3 * quarter - 3 + C.monthChoice, zeb::Ui.CurRow + C.monthChoice + 1,
              zeb::Ui.CurCol + 4);
    CloseWindow();
  }
}

// The quarters, a menu of the second level beside the calendar menu.
void RunQuarterMenu(int entry) {
  for (;;) {
    zeb::Ui.PendingMenu = kQuarterMenu;
    PullDownMenu(zeb::Ui.CurRow + entry + 1, zeb::Ui.CurCol + 2, 2, C.quarterChoice);
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return;
    RunMonthMenu(C.quarterChoice);
    CloseWindow();
  }
}

void RunCalendarMenu() {
  while (OpenBarPullDown(kCalendarMenu, C.calendarChoice)) {
    if (C.calendarChoice == 1) {
      const int saved = C.year;
      C.year = C.todayYear;
      ShowMonth(C.todayMonth, 0, 0);
      C.year = saved;
    }
    if (C.calendarChoice == 2) RunQuarterMenu(C.calendarChoice);
    if (C.calendarChoice == 4) ShowDayOfYear();
    AbandonWindow();
    zeb::Ui.KeyCode = 0;
  }
}

void RunYearMenu() {
  while (OpenBarPullDown(kYearMenu, C.yearChoice)) {
    if (C.yearChoice == 1) C.year = std::max(1583, C.year - 1);
    if (C.yearChoice == 2) C.year = std::min(9999, C.year + 1);
    if (C.yearChoice == 3) C.year = C.todayYear;
    CloseWindow();
    DrawStatusLine();
  }
}

bool QuitConfirmed() {
  QuestionBox(0, 0, "Wollen Sie das Programm beenden ?");
  return zeb::Ui.KeyUpper == "J";
}

// The bar, until the end is confirmed.
void MainLoop() {
  for (;;) {
    WaitAtMenuBar("");
    if (MoveAlongMenuBar() || zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) continue;
    if (zeb::Ui.KeyCode != KeyCodeOf(keys::kEnter) && zeb::Ui.KeyCode != KeyCodeOf(keys::kDown)) {
      // Only a hotkey opens an item; another letter the bar lets through leaves it as it is.
      const int item = HotkeyItem();
      if (item == 0) continue;
      zeb::Ui.CurrentItem = item;
    }
    OpenCurrentBarItem();
    if (zeb::Ui.CurrentItem == kCalendarItem) RunCalendarMenu();
    if (zeb::Ui.CurrentItem == kYearItem) RunYearMenu();
    if (zeb::Ui.CurrentItem == kEndItem && QuitConfirmed()) return;
  }
}

void UseKeyNames() {
  zeb::Ui.KeyNames[1] = keys::KeyBytes({keys::kEsc}) + "ESC";
  zeb::Ui.KeyNames[2] = keys::KeyBytes({keys::kEnter}) + "RETURN";
}

}  // namespace

std::string DefaultBlock(std::string_view marker) {
  std::string block(marker);
  block +=
      "\x01\x20\x2f\x20\x2e\x0f\x28"  // the bar: black on green, yellow hotkeys
      "\x01\x1f\x1e\x1f\x1e\x3f\x17"  // pull-downs: white on blue
      "\x02\x30\x3f\x30\x34\x1f\x38"  // quarters: black on cyan
      "\x03\x70\x7f\x70\x74\x4f\x78"  // months: black on light grey
      "\x04\x4f\x4e\x4f\x4e\x70\x47"  // a month's sheet: white on red
      "\x01\x70\x0f\x70\x7f\x0f\x07"  // the monochrome set
      "\x04\x02\x08";                 // shadow below right, two columns, dark grey
  return block;
}

int RunDemo(std::string_view storedBlock) {
  C = Calendar{};
  ResetUiState();
  try {
    StartMenuSystem();
    UseStoredBlock(storedBlock, DefaultBlock(storedBlock.substr(0, kMarkerLength)));
    UseKeyNames();
    const pc::Date today = pc::M().dos.Today();
    C.todayYear = C.year = today.year;
    C.todayMonth = today.month;
    C.todayDay = today.day;
    zeb::Ui.BarText = kBar;
    zeb::Ui.ItemCount = static_cast<int>(std::count(kBar.begin(), kBar.end(), '@')) / 2;
    zeb::Ui.InfoItem = kYearItem;
    zeb::Ui.CurrentItem = 1;
    DrawDesktop();
    MainLoop();
  } catch (const pc::ProgramEnd&) {
    // Alt+X, Ctrl+Break or the terminal gone: the end below is the same.
  }
  SelectWindow(0);
  PaintDesktop(0, 7, 32);
  ConsoleCursorTo(1, 1);
  return 0;
}

}  // namespace demo
