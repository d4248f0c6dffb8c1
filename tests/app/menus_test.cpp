// Menus from values: the bar and its pull-downs drawn from labels, the choice given back for
// each way of choosing, Left and Right round the bar, and what the menu system cannot show.
#include "zebmenu/app/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/face_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;
namespace keys = pc::keys;
using app::MenuItem;

namespace {

// " Datei  Bearbeiten  Hilfe  Ende ": the items at columns 1-7, 8-19, 20-26 and 27-32; each
// pull-down opens at row 2, one column right of its item's start; "Ende" is a command.
app::MenuBar TestBar() {
  return app::MenuBar({
      {"&Datei", {{"&Neu", 1}, app::Separator(), app::Disabled("&Drucken", 2), {"&Ende", 3}}},
      {"&Bearbeiten", {{"&Kopieren", 4}, {"Ein&fügen", 5}}},
      {"&Hilfe", {{"&Info", 6}, {"&Mehr", {{"&Eins", 7}, {"&Zwei", 8}}}}},
      {"&Ende", 9},
  });
}

std::optional<app::Choice> ChosenWith(const std::function<void(host::HeadlessHost&)>& script) {
  host::HeadlessPc pc;
  script(pc.host);
  std::optional<app::Choice> got;
  const int status = RunScript([&] {
    app::MenuBar bar = TestBar();
    got = bar.Choose();
    return 0;
  });
  EXPECT_EQ(status, 0) << "the script ran out before a choice\n" << pc.Dump();
  return got;
}

TEST(MenuBar, EachWayOfChoosingGivesBackTheItem) {
  struct Case {
    const char* what;
    std::function<void(host::HeadlessHost&)> script;
    int menu;
    std::vector<int> items;
    int id;
    int row, col;  // where the chosen item stands: its row, its menu's left column
  };
  const std::vector<Case> cases = {
      {"Enter twice", [](auto& h) { h.Key(keys::kEnter).Key(keys::kEnter); }, 0, {0}, 1, 3, 2},
      {"Down skips the separator and the disabled item",
       [](auto& h) { h.Key(keys::kEnter).Key(keys::kDown).Key(keys::kEnter); },
       0,
       {3},
       3,
       6,
       2},
      {"Up from the first goes round to the last",
       [](auto& h) { h.Key(keys::kDown).Key(keys::kUp).Key(keys::kEnter); },
       0,
       {3},
       3,
       6,
       2},
      {"hotkeys in small letters", [](auto& h) { h.Type("bf"); }, 1, {1}, 5, 4, 9},
      {"clicks on the bar and on the item",
       [](auto& h) { h.Click(1, 22).Click(3, 24); },
       2,
       {0},
       6,
       3,
       21},
      {"Left from the first pull-down opens the last pull-down",
       [](auto& h) { h.Key(keys::kEnter).Key(keys::kLeft).Key(keys::kEnter); },
       2,
       {0},
       6,
       3,
       21},
      {"Right from the last pull-down opens the first",
       [](auto& h) { h.Type("h").Key(keys::kRight).Key(keys::kEnter); },
       0,
       {0},
       1,
       3,
       2},
      {"Right goes on to the middle one",
       [](auto& h) { h.Key(keys::kEnter).Key(keys::kRight).Key(keys::kEnter); },
       1,
       {0},
       4,
       3,
       9},
      {"a sub-menu's item, the sub-menu below the item that opened it",
       [](auto& h) { h.Type("hmz"); },
       2,
       {1, 1},
       8,
       7,
       23},
      {"ESC in a sub-menu goes back to its pull-down",
       [](auto& h) { h.Type("hm").Key(keys::kEsc).Key(keys::kUp).Key(keys::kEnter); },
       2,
       {0},
       6,
       3,
       21},
      {"a command of the bar by its hotkey", [](auto& h) { h.Type("e"); }, 3, {}, 9, 1, 27},
      {"a command of the bar by a click", [](auto& h) { h.Click(1, 30); }, 3, {}, 9, 1, 27},
  };
  for (const Case& c : cases) {
    const std::optional<app::Choice> got = ChosenWith(c.script);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->menu, c.menu) << c.what;
    EXPECT_EQ(got->items, c.items) << c.what;
    EXPECT_EQ(got->id, c.id) << c.what;
    EXPECT_EQ(got->row, c.row) << c.what;
    EXPECT_EQ(got->col, c.col) << c.what;
  }
}

TEST(MenuBar, EscAtTheBarGivesNothing) {
  EXPECT_FALSE(ChosenWith([](auto& h) { h.Key(keys::kEsc); }));
  EXPECT_FALSE(ChosenWith([](auto& h) { h.Key(keys::kEnter).Key(keys::kEsc).Key(keys::kEsc); }));
}

TEST(MenuBar, ThePullDownIsDrawnFromItsLabelsInTheFirstLevelsColours) {
  host::HeadlessPc pc;
  pc.host.Key(keys::kEnter);
  RunScript([] {
    app::MenuBar bar = TestBar();
    return bar.Choose() ? 0 : 1;
  });
  // The bar in the default look: hotkeys 0x74, text 0x70, the open item highlighted in 0x1F.
  EXPECT_EQ(pc.Text(1, 1, 32), " Datei  Bearbeiten  Hilfe  Ende ");
  EXPECT_EQ(pc.Attr(1, 9), 0x74) << "B";
  EXPECT_EQ(pc.Attr(1, 10), 0x70) << "e";
  EXPECT_EQ(pc.Attr(1, 3), 0x1F) << "the open item";
  // The pull-down: 11 wide (the longest label, 7, and four), at row 2, column 2.
  EXPECT_EQ(pc.Text(2, 2, 11), "\x0a\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf")
      << "◙ the close mark";
  EXPECT_EQ(pc.Text(3, 3, 9), " Neu     ");
  EXPECT_EQ(pc.Attr(3, 4), 0x70) << "the highlight on the first item";
  EXPECT_EQ(pc.Text(4, 3, 9), "---------");
  EXPECT_EQ(pc.Attr(4, 3), 0x1F) << "a separator in the window colour";
  EXPECT_EQ(pc.Text(5, 3, 9), " Drucken ");
  EXPECT_EQ(pc.Attr(5, 4), 0x17) << "disabled, its hotkey unmarked";
  EXPECT_EQ(pc.Text(6, 3, 9), " Ende    ");
  EXPECT_EQ(pc.Attr(6, 4), 0x1E) << "E in the hotkey colour";
  EXPECT_EQ(pc.Attr(6, 5), 0x1F) << "n in the text colour";
}

TEST(MenuBar, AChoicesPullDownStaysUntilTheNextChooseOpensItAgain) {
  host::HeadlessPc pc;
  pc.host.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kDown);
  std::string beside;
  RunScript([&] {
    app::MenuBar bar = TestBar();
    (void)bar.Choose();
    beside = pc.Text(3, 3, 9);
    (void)bar.Choose();  // reopened on "Neu"; Down moves the highlight to "Ende"
    return 0;
  });
  EXPECT_EQ(beside, " Neu     ");
  EXPECT_EQ(pc.Attr(6, 4), 0x70) << "the highlight on Ende\n" << pc.Dump();
  EXPECT_EQ(pc.Attr(3, 4), 0x1E) << "N no longer highlighted";
}

TEST(MenuBar, CloseTakesTheChoicesPullDownAwaySoThatTheNextChooseStartsAtTheBar) {
  host::HeadlessPc pc;
  pc.host.Key(keys::kEnter).Key(keys::kEnter).Type("b");
  std::string closed;
  RunScript([&] {
    app::MenuBar bar = TestBar();
    (void)bar.Choose();
    bar.Close();
    closed = pc.Text(3, 3, 9);
    (void)bar.Choose();  // "b" at the bar opens Bearbeiten
    return 0;
  });
  EXPECT_EQ(closed, std::string(9, '\xb1')) << "the desktop where Neu stood";
  EXPECT_EQ(pc.Text(3, 10, 10), " Kopieren ") << pc.Dump();
}

TEST(MenuBar, AnUmlautIsAHotkeyAnAmpersandIsWrittenTwiceAndABarShowsAsALine) {
  host::HeadlessPc pc;
  pc.host.Type("\x81");  // ü
  RunScript([] {
    app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}, {"&Über uns", {{"A&&B|C", 1}}}});
    return bar.Choose() ? 0 : 1;
  });
  // The second title keeps its blank as the PC's other blank, so that it stays one item.
  EXPECT_EQ(pc.Text(1, 8, 10),
            " \x9a"
            "ber\xff"
            "uns ");
  EXPECT_EQ(pc.Attr(1, 2), 0x74) << "D, a hotkey, the pull-down of Ü being open";
  EXPECT_EQ(pc.Text(3, 10, 7),
            " A&B\xb3"
            "C ")
      << pc.Dump();
}

}  // namespace
