// The sample program: its calendar, and the look it takes from its block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/calendar.h"
#include "demo/demo_program.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/stored_block.h"

using namespace zeb;

namespace {

TEST(Calendar, WeekdaysLeapYearsAndDaysOfTheYear) {
  struct Case {
    int year, month, day, weekday, dayOfYear;
  };
  for (const Case& c : std::vector<Case>{{2026, 12, 23, 2, 357},
                                         {2000, 1, 1, 5, 1},
                                         {2000, 12, 31, 6, 366},
                                         {1900, 3, 1, 3, 60},
                                         {2024, 2, 29, 3, 60},
                                         {1583, 1, 1, 5, 1}}) {
    EXPECT_EQ(demo::Weekday(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month;
    EXPECT_EQ(demo::DayOfYear(c.year, c.month, c.day), c.dayOfYear) << c.year << "-" << c.month;
  }
  EXPECT_TRUE(demo::LeapYear(2000));
  EXPECT_FALSE(demo::LeapYear(1900));
  EXPECT_EQ(demo::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(demo::DaysInMonth(2026, 2), 28);
  EXPECT_EQ(demo::MonthName(3), "M\x84rz");
}

TEST(Calendar, AMonthSheetStartsInItsWeekdaysColumn) {
  // December 2026 begins on a Tuesday and ends on a Thursday.
  const std::vector<std::string> sheet = demo::MonthSheet(2026, 12);
  ASSERT_EQ(sheet.size(), 6u);
  EXPECT_EQ(sheet[0], " Mo Di Mi Do Fr Sa So");
  EXPECT_EQ(sheet[1], "     1  2  3  4  5  6");
  EXPECT_EQ(sheet[5], " 28 29 30 31         ");
  // February 2021 fills exactly four weeks from a Monday.
  EXPECT_EQ(demo::MonthSheet(2021, 2).size(), 5u);
}

// The bar after the start, with the program waiting for its first key.
struct Started {
  std::uint8_t textAttr, hotkeyAttr;
};

Started StartWith(const std::string& block) {
  pc::MachineConfig config;
  config.commandTail = "";
  host::HeadlessPc pc(config);
  try {
    demo::RunDemo(block);
  } catch (const host::ScriptEnded&) {
  }
  // " KALENDER  JAHR  ENDE ": 'A' of JAHR in the text colour, its 'J' in the hotkey colour.
  return Started{pc.Attr(1, 13), pc.Attr(1, 12)};
}

TEST(DemoProgram, NeverConfiguredItStartsWithItsDefaultAndConfiguredWithItsBlock) {
  constexpr StoredBlockImage kImage = UnconfiguredBlock();
  const std::string unconfigured = StoredBlock(kImage);
  ASSERT_EQ(unconfigured.substr(8), std::string(45, '@'));
  const std::string fallback = demo::DefaultBlock(unconfigured.substr(0, 8));
  const Started plain = StartWith(unconfigured);
  EXPECT_EQ(plain.textAttr, static_cast<std::uint8_t>(fallback[11]));
  EXPECT_EQ(plain.hotkeyAttr, static_cast<std::uint8_t>(fallback[12]));

  std::string configured = fallback;
  configured[8] = 2;      // no longer "@"
  configured[11] = 0x4E;  // bar text: yellow on red
  configured[12] = 0x4F;  // bar hotkeys: white on red
  const Started own = StartWith(configured);
  EXPECT_EQ(own.textAttr, 0x4E);
  EXPECT_EQ(own.hotkeyAttr, 0x4F);
}

// Whether a screen row holds text.
bool Shows(const host::HeadlessPc& pc, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (pc.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(DemoProgram, TheDayOfTheYearShowsInAMessageAndTheEndIsAskedFor) {
  host::HeadlessPc pc;
  pc.host.SetToday(pc::Date{2026, 12, 23, 3});
  // KALENDER, "Tag im Jahr"; the message answered with ESC; ENDE, and "J" to the question.
  pc.host.Key(pc::keys::kEnter).Type("t");
  bool ended = false;
  try {
    demo::RunDemo(demo::DefaultBlock("KALIDORO"));
    ended = true;
  } catch (const host::ScriptEnded&) {
  }
  ASSERT_FALSE(ended);
  EXPECT_TRUE(Shows(pc, "Heute ist der 357. Tag des Jahres 2026.")) << pc.Dump();
  EXPECT_TRUE(Shows(pc, "Bis Silvester sind es noch 8 Tage.")) << pc.Dump();

  host::HeadlessPc again;
  again.host.Key(pc::keys::kEnter).Type("t").Key(pc::keys::kEsc).Key(pc::keys::kEsc);
  again.host.Type("e");
  try {
    demo::RunDemo(demo::DefaultBlock("KALIDORO"));
  } catch (const host::ScriptEnded&) {
  }
  EXPECT_TRUE(Shows(again, "Wollen Sie das Programm beenden ?")) << again.Dump();
  host::HeadlessPc ending;
  ending.host.Type("e").Type("j");
  EXPECT_EQ(demo::RunDemo(demo::DefaultBlock("KALIDORO")), 0);
}

}  // namespace
