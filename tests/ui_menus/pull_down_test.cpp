/*
 * Checks PullDownMenu by running it against scripted keys, clicks and wheel turns on an emulated
 * PC. The input has to be queued before the call, which returns only when a key or click ends the
 * menu. Entries come in through zeb::Ui.PendingMenu, and the result goes out through the choice
 * argument and Ui fields such as KeyCode and MenuChoice. A menu ended with Enter stays open as a
 * window, while Esc closes it and gives back the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui_menus/menu_pc.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using namespace pc::keys;

// Each entry ends with "|". Its first character is the hotkey or kind and the rest is the text
// shown. The separator counts as entry 3, so INFORMATION is entry 4.
const std::string kInfoMenu =
    "AANLEITUNG        HANDBUCH.TXT|NNEUERUNGEN       NEUERUNG.TXT|-|IINFORMATION|";
const std::string kEnterKey = KeyBytes({Queued(kEnter.ch)});
const std::string kLeftRight = KeyBytes({kLeft, kRight});

// The information example at row 2, column 10, level 1 (double frame; colours 0x22 .. 0x27).
int RunInfoMenu(MenuPc& pc, int choice, const std::vector<pc::Key>& keys) {
  // Whatever a test has scripted before comes first, and these keys follow it.
  for (const pc::Key key : keys) pc.script().Key(key);
  zeb::Ui.PendingMenu = kInfoMenu;
  // The call changes choice by reference. As choice is a copy here, the new value goes back as the
  // return value.
  PullDownMenu(2, 10, 1, choice);
  return choice;
}

TEST(PullDownMenu, InformationExampleIsDrawnAsGiven) {
  MenuPc pc;
  PutKeys(kEnterKey);
  EXPECT_EQ(RunInfoMenu(pc, 2, {}), 2);
  EXPECT_EQ(zeb::Ui.CurRow, 2);
  EXPECT_EQ(zeb::Ui.CurCol, 10);
  // Four entries and two frame lines make 6 rows. The longest text has 29 characters, and a blank
  // and a frame column on each side make 33 columns.
  EXPECT_EQ(zeb::Ui.CurHeight, 6);
  EXPECT_EQ(zeb::Ui.CurWidth, 33);
  // The mark takes the place of the frame's top left corner.
  EXPECT_EQ(pc.pc.Char(2, 10), 10) << "close mark";
  EXPECT_EQ(pc.pc.Attr(2, 10), 0x22);
  EXPECT_EQ(pc.pc.Char(2, 42), 0xBB);
  EXPECT_EQ(pc.pc.Char(7, 10), 0xC8);
  EXPECT_EQ(pc.pc.Char(7, 42), 0xBC);
  EXPECT_EQ(pc.pc.Text(3, 11, 31), " ANLEITUNG        HANDBUCH.TXT ");
  EXPECT_EQ(pc.pc.Attr(3, 11), 0x24);
  EXPECT_EQ(pc.pc.Attr(3, 12), 0x25);
  EXPECT_EQ(pc.pc.Attr(3, 13), 0x24);
  EXPECT_EQ(pc.pc.Attr(3, 41), 0x24);
  EXPECT_EQ(pc.pc.Text(4, 11, 31), " NEUERUNGEN       NEUERUNG.TXT ");
  // The bar fills the inside from column 11 to 41 and hides the hotkey colour in column 12.
  for (int col = 11; col <= 41; ++col) EXPECT_EQ(pc.pc.Attr(4, col), 0x26) << col;
  EXPECT_EQ(pc.pc.Text(5, 11, 31), std::string(31, '-'));
  EXPECT_EQ(pc.pc.Attr(5, 11), 0x22);
  EXPECT_EQ(pc.pc.Attr(5, 41), 0x22);
  EXPECT_EQ(pc.pc.Text(6, 11, 13), " INFORMATION ");
  EXPECT_EQ(pc.pc.Attr(6, 12), 0x25);
  // One byte per entry, with 0xFF for the separator, so that a position in the string matches the
  // entry number.
  EXPECT_EQ(zeb::Ui.MenuHotkeys, "AN\xffI");
  EXPECT_EQ(zeb::Ui.MenuChoice, "NEUERUNGEN       NEUERUNG.TXT");
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEnter));
  EXPECT_EQ(zeb::Ui.WindowDepth, 1) << "a chosen pull-down stays open";
  // One area belongs to the close mark. The other remains when there is no escape key, as a later
  // test shows.
  EXPECT_EQ(MouseAreaCount(), 2);
  EXPECT_EQ(zeb::Ui.KeptMouseAreas, 2);
  EXPECT_TRUE(zeb::Ui.PendingMenu.empty());
}

TEST(PullDownMenu, KeysMoveSkipWrapAndChoose) {
  struct Case {
    int start;
    std::vector<pc::Key> keys;
    int choice, code, beeps;
  };
  // A hotkey matches in either case and chooses at once, reported as Enter. A start outside 1 to 4
  // becomes 1. 'G', 'H', 'O' and 'P' have the values of the scan codes of Home, Up, End and Down,
  // so they pass without a beep, while 'x' and 'g' beep once each.
  const std::vector<Case> cases = {
      {1, {kDown, kEnter}, 2, KeyCodeOf(kEnter), 0},
      {2, {kDown, kEnter}, 4, KeyCodeOf(kEnter), 0},  // over the separator
      {4, {kUp, kEnter}, 2, KeyCodeOf(kEnter), 0},
      {1, {Typed('n')}, 2, KeyCodeOf(kEnter), 0},
      {1, {Typed('N')}, 2, KeyCodeOf(kEnter), 0},
      {1, {Typed('i')}, 4, KeyCodeOf(kEnter), 0},
      {1, {kUp, kEnter}, 4, KeyCodeOf(kEnter), 0},
      {4, {kDown, kEnter}, 1, KeyCodeOf(kEnter), 0},
      {2, {kEnd, kEnter}, 4, KeyCodeOf(kEnter), 0},
      {4, {kHome, kEnter}, 1, KeyCodeOf(kEnter), 0},
      {3, {kEnter}, 3, KeyCodeOf(kEnter), 0},  // the initial choice is not tested
      {0, {kEnter}, 1, KeyCodeOf(kEnter), 0},
      {9, {kEnter}, 1, KeyCodeOf(kEnter), 0},
      // Second bytes of the allowed extended keys are let through and then ignored.
      {1,
       {Typed('G'), Typed('H'), Typed('O'), Typed('P'), Queued(kShiftTab.scan), kEnter},
       1,
       KeyCodeOf(kEnter),
       0},
      {1, {Typed('x'), Typed('g'), kEnter}, 1, KeyCodeOf(kEnter), 2},
      {2, {kEsc}, 2, KeyCodeOf(kEsc), 0},
  };
  for (const Case& c : cases) {
    MenuPc pc;
    const Screen before = pc.now();
    EXPECT_EQ(RunInfoMenu(pc, c.start, c.keys), c.choice) << c.start << " " << c.keys.size();
    EXPECT_EQ(zeb::Ui.KeyCode, c.code) << c.start;
    EXPECT_EQ(pc.beeps(), c.beeps) << c.start;
    // No scripted key may be left over, which would mean that the menu ended too early.
    EXPECT_TRUE(pc.script().scriptDone()) << c.start;
    EXPECT_EQ(zeb::Ui.WindowDepth, c.code == KeyCodeOf(kEsc) ? 0 : 1);
    if (c.code == KeyCodeOf(kEsc)) {
      EXPECT_EQ(pc.now(), before);
    }
  }
  MenuPc first;
  RunInfoMenu(first, 1, {kEnter});
  EXPECT_EQ(zeb::Ui.MenuChoice, "ANLEITUNG        HANDBUCH.TXT");
  EXPECT_EQ(zeb::Ui.MenuChoice.size(), 29u);
}

// One entry a notch, over separators and round the ends as Up and Down go.
TEST(PullDownMenu, TheWheelMovesTheBarOneEntryANotch) {
  struct Case {
    int start;
    std::vector<int> notches;
    int choice;
  };
  // Three notches from entry 2 go to 4, 1 and 2, since the separator is passed over. One notch
  // back then ends on 1.
  for (const Case& c :
       {Case{1, {1}, 2}, Case{1, {2}, 4}, Case{1, {-1}, 4}, Case{2, {3, -1}, 1}, Case{4, {1}, 1}}) {
    MenuPc pc;
    for (const int n : c.notches) pc.script().Wheel(n);
    EXPECT_EQ(RunInfoMenu(pc, c.start, {kEnter}), c.choice) << c.start << " " << c.notches[0];
    EXPECT_EQ(pc.beeps(), 0);
  }
}

TEST(PullDownMenu, ClicksChooseEntriesAndPassOverSeparators) {
  struct Case {
    std::vector<std::pair<int, int>> clicks;
    bool shiftTab;
    std::vector<pc::Key> keys;
    int choice, code;
  };
  // The frame is in row 2, so entry n is in row 2 + n: row 4 is entry 2 and row 5 the separator. A
  // click on an entry chooses it without a further key, so those cases script none.
  const std::vector<Case> cases = {
      {{{4, 20}}, false, {}, 2, KeyCodeOf(kEnter)},
      {{{5, 20}}, false, {kEnter}, 4, KeyCodeOf(kEnter)},  // the separator: moved on, not chosen
      {{{2, 10}}, false, {}, 2, KeyCodeOf(kEsc)},          // the close mark
      {{{4, 20}}, true, {}, 2, KeyCodeOf(kEnter)},  // Shift+Tab typed with the pointer on entry 2
      {{{2, 20}},
       true,
       {kEnter},
       4,
       KeyCodeOf(kEnter)},  // ... with it on the frame: no entry, wrap
  };
  for (const Case& c : cases) {
    MenuPc pc;
    for (const auto& [row, col] : c.clicks) {
      if (c.shiftTab) {
        // The pointer has to be in place before the key, because Shift+Tab acts on the entry under
        // it.
        pc.script().MoveTo(row, col).Key(kShiftTab);
      } else {
        pc.script().Click(row, col);
      }
    }
    EXPECT_EQ(RunInfoMenu(pc, 2, c.keys), c.choice) << c.clicks[0].first;
    EXPECT_EQ(zeb::Ui.KeyCode, c.code) << c.clicks[0].first;
    EXPECT_EQ(pc.beeps(), 0);
  }
}

TEST(PullDownMenu, LeaveKeysTurnIntoEscAndOpenTheNeighbour) {
  struct Case {
    int item;
    pc::Key key;
    int newItem, code;
  };
  // Left from item 1 wraps to item 4 and Right from item 4 to item 1. 'K' and 'M' have the values
  // of the scan codes of Left and Right. They match the leave keys as plain characters, so they
  // end the menu but do not change the bar item.
  for (const Case c : {Case{1, kLeft, 4, KeyCodeOf(kEsc)},
                       {4, kRight, 1, KeyCodeOf(kEsc)},
                       {2, kLeft, 1, KeyCodeOf(kEsc)},
                       {2, kRight, 3, KeyCodeOf(kEsc)},
                       {1, Typed('K'), 1, 'K'},
                       {1, Typed('M'), 1, 'M'}}) {
    MenuPc pc;
    const Screen before = pc.now();
    zeb::Ui.CurrentItem = c.item;
    // The number of the last bar item, where the wrap takes place.
    zeb::Ui.InfoItem = 4;
    // The call empties this field, so it has to be set again for each menu.
    zeb::Ui.MenuLeaveKeys = kLeftRight;
    EXPECT_EQ(RunInfoMenu(pc, 2, {c.key}), 2);
    EXPECT_EQ(zeb::Ui.KeyCode, c.code) << c.item;
    EXPECT_EQ(zeb::Ui.CurrentItem, c.newItem) << c.item;
    EXPECT_TRUE(zeb::Ui.MenuLeaveKeys.empty());
    if (c.code == KeyCodeOf(kEsc)) {
      EXPECT_EQ(zeb::Ui.WindowDepth, 0);
      EXPECT_EQ(pc.now(), before);
      // The menu does not open the neighbour itself. It moves CurrentItem and leaves an Enter in
      // the keyboard queue for whoever reads next.
      EXPECT_EQ(ReadKeyNoWait(), "\r") << "Enter is queued";
    } else {
      EXPECT_EQ(zeb::Ui.WindowDepth, 1) << "capital K or M ends the menu on its entry";
      EXPECT_EQ(ReadKeyNoWait(), "");
    }
  }
}

TEST(PullDownMenu, WithoutEscapeKeyThereIsNoCloseMarkAndEscDoesNothing) {
  MenuPc pc;
  // An empty escape key takes away the close mark and its mouse area. Esc is then passed over
  // without a beep.
  zeb::Ui.EscapeKey.clear();
  EXPECT_EQ(RunInfoMenu(pc, 1, {kEsc, kEnter}), 1);
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEnter));
  EXPECT_EQ(pc.beeps(), 0);
  EXPECT_EQ(pc.pc.Char(2, 10), 0xC9);
  EXPECT_EQ(MouseAreaCount(), 1);
  EXPECT_EQ(zeb::Ui.EscapeKey, "\x1b") << "set back for the next pull-down";
}

TEST(PullDownMenu, MonochromeTakesLevelFiveAndTheSubstitutes) {
  struct Case {
    pc::Adapter adapter;
    int hotkey;
  };
  // Hotkeys have their own substitute on each adapter: 0x7F on the VGA and 0x09, bright and
  // underlined, on the MDA.
  for (const Case c : {Case{pc::Adapter::Vga, 0x7F}, {pc::Adapter::Mda, 0x09}}) {
    pc::MachineConfig config;
    config.adapter = c.adapter;
    MenuPc pc(config);
    zeb::Ui.MonoMode = 1;
    PutKeys(kEnterKey);
    RunInfoMenu(pc, 1, {});
    EXPECT_EQ(pc.pc.Attr(4, 11), 0x78);
    EXPECT_EQ(pc.pc.Attr(4, 12), c.hotkey);
    EXPECT_EQ(pc.pc.Attr(4, 13), 0x78);
    EXPECT_EQ(pc.pc.Attr(5, 20), 0x78) << "separator";
    // The bar is not substituted. It takes code 6 of level 5, which is 0x66, although the menu was
    // opened with level 1.
    EXPECT_EQ(pc.pc.Attr(3, 20), Colour(5, 6)) << "selection bar";
    EXPECT_EQ(pc.pc.Attr(2, 42), 0x70) << "frame";
    EXPECT_EQ(pc.pc.Char(2, 42), 0xBF) << "level 5 frame style";
    EXPECT_EQ(zeb::Ui.MonoTextColour, c.hotkey);
  }
}

TEST(PullDownMenu, EntryKindsByKeyCharacter) {
  MenuPc pc;
  int choice = 3;
  // A blank as first character means no hotkey, and "@" makes an entry that shows in colour 7 and
  // cannot be reached.
  zeb::Ui.PendingMenu = " Textfarbe|HHotkeyfarbe| Balkenfarbe|@Sperrfarbe|";
  PutKeys(kEnterKey);
  PullDownMenu(17, 7, 1, choice);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(zeb::Ui.CurWidth, 15);
  EXPECT_EQ(pc.pc.Text(18, 8, 13), " Textfarbe   ");
  EXPECT_EQ(pc.pc.Attr(18, 9), 0x24) << "a blank key marks nothing";
  EXPECT_EQ(pc.pc.Attr(19, 9), 0x25);
  EXPECT_EQ(pc.pc.Attr(19, 10), 0x24);
  EXPECT_EQ(pc.pc.Attr(20, 9), 0x26);
  EXPECT_EQ(pc.pc.Text(21, 8, 11), " Sperrfarbe");
  EXPECT_EQ(pc.pc.Attr(21, 9), 0x27);
  // The "@" entry gets 0xFF, just as a separator does.
  EXPECT_EQ(zeb::Ui.MenuHotkeys, " H \xff");
  EXPECT_EQ(zeb::Ui.MenuChoice, "Balkenfarbe");

  struct Case {
    std::string menu;
    int start;
    std::vector<pc::Key> keys;
    int choice;
    std::string row1, row2;  // the first two entry rows, from the inside's first column
  };
  // Typing 'x' takes the entry whose key is X, not the one that shows an x. An empty entry is
  // drawn blank and skipped. Where no entry can be chosen, Down comes to rest on 1 and Up on 3,
  // and Enter still ends the menu there.
  const std::vector<Case> cases = {
      {"Xabc|Yxyz|", 2, {Typed('x')}, 1, " abc ", " xyz "},  // hotkeys need not show
      {"Aeins|@zwei|Cdrei|", 1, {kDown, kEnter}, 3, " eins ", " zwei "},
      {"Aeins||Bdrei|", 1, {kDown, kEnter}, 3, " eins ", "      "},  // empty entry: skipped
      {"Aeins||Bdrei|", 1, {Typed('b')}, 3, " eins ", "      "},
      {"Cab@cd|Dx|", 1, {kEnter}, 1, " abcd ", " x   "},  // "@" does not show
      {"-|=|@x|", 1, {kDown, kEnter}, 1, "---", "==="},   // nothing to choose: wraps
      {"-|=|@x|", 1, {kUp, kEnter}, 3, "---", "==="},
  };
  for (const Case& c : cases) {
    MenuPc each;
    for (const pc::Key key : c.keys) each.script().Key(key);
    int at = c.start;
    zeb::Ui.PendingMenu = c.menu;
    PullDownMenu(5, 5, 1, at);
    EXPECT_EQ(at, c.choice) << c.menu;
    EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEnter)) << c.menu;
    EXPECT_EQ(each.pc.Text(6, 6, static_cast<int>(c.row1.size())), c.row1) << c.menu;
    EXPECT_EQ(each.pc.Text(7, 6, static_cast<int>(c.row2.size())), c.row2) << c.menu;
  }

  MenuPc marked;
  PutKeys(kEnterKey);
  choice = 2;
  // The key N is not part of the text, so the mark goes to the first capital N in "anna Nase", in
  // column 12. The small n in column 8 stays plain.
  zeb::Ui.PendingMenu = "Nanna Nase|Bnix|";
  PullDownMenu(5, 5, 1, choice);
  EXPECT_EQ(marked.pc.Text(6, 6, 10), " anna Nase");
  EXPECT_EQ(marked.pc.Attr(6, 12), 0x25) << "the first N, case-sensitive";
  EXPECT_EQ(marked.pc.Attr(6, 8), 0x24);
  EXPECT_EQ(marked.pc.Text(7, 6, 4), " nix");
}

TEST(PullDownMenu, EverySeparatorCharacterDrawsALine) {
  for (const char sep : kSeparatorChars) {
    MenuPc pc;
    int choice = 1;
    zeb::Ui.PendingMenu = "Aeins|" + std::string(1, sep) + "ignored|Bzwei|";
    PutKeys(kEnterKey);
    PullDownMenu(5, 5, 1, choice);
    // The text after the separator character does not show but still counts for the width: 7
    // letters of "ignored" and 2 blanks make 9 columns.
    EXPECT_EQ(pc.pc.Text(7, 6, 9), std::string(9, sep)) << int(sep);
    EXPECT_EQ(pc.pc.Attr(7, 6), 0x22);
    // The literal is split because B is a hex digit and would be read as part of the escape.
    EXPECT_EQ(zeb::Ui.MenuHotkeys,
              "A\xff"
              "B");
  }
  EXPECT_EQ(kSeparatorChars, "-=\xc4\xcd\xf0\xf9\xfa\xfe");  // - = ─ ═ ≡ ∙ · ■
}

TEST(PullDownMenu, WithoutEntriesNothingOpens) {
  // An entry needs its closing "|", so "no entry" holds none, just like the empty string.
  for (const std::string menu : {"", "no entry"}) {
    MenuPc pc;
    const Screen before = pc.now();
    int choice = 2;
    zeb::Ui.PendingMenu = menu;
    // Set here to show that the early return also clears the leave keys and sets the escape key
    // back.
    zeb::Ui.MenuLeaveKeys = kLeftRight;
    zeb::Ui.EscapeKey.clear();
    PullDownMenu(2, 10, 1, choice);
    EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEsc));
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(zeb::Ui.WindowDepth, 0);
    EXPECT_EQ(pc.now(), before);
    EXPECT_TRUE(zeb::Ui.MenuChoice.empty());
    EXPECT_TRUE(zeb::Ui.PendingMenu.empty());
    EXPECT_TRUE(zeb::Ui.MenuLeaveKeys.empty());
    EXPECT_EQ(zeb::Ui.EscapeKey, "\x1b");
  }
}

TEST(PullDownMenu, AnAnsweredBoxLeavesNoMouseAreas) {
  MenuPc pc;
  PutKeys(kEnterKey);
  RunInfoMenu(pc, 1, {});
  // Without the menu's two areas, the zeros below would prove nothing.
  ASSERT_EQ(zeb::Ui.KeptMouseAreas, 2);
  // Answers the box opened below. The box closes again, so the depth of 1 at the end is the menu's
  // own window.
  pc.script().Key(kEsc);
  zeb::Ui.PendingText = ">0|0Hallo|0|";
  zeb::Ui.PendingButtons = "1";
  OpenWindow(0, 0, 0, 30, 0x39, 6);
  EXPECT_EQ(MouseAreaCount(), 0);
  EXPECT_EQ(zeb::Ui.KeptMouseAreas, 0);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
}

TEST(PullDownMenu, CentredAndShadowedLikeAnyWindow) {
  MenuPc pc;
  // This shadow falls to the left and needs two columns there, so the menu moves from column 1 to
  // 3. Row 0 centres it: 6 of 25 lines give row 10.
  zeb::Ui.shadowPosition = 3;
  zeb::Ui.shadowWidth = 2;
  zeb::Ui.shadowColour = 8;
  PutKeys(kEnterKey);
  int choice = 1;
  zeb::Ui.PendingMenu = kInfoMenu;
  PullDownMenu(0, 1, 1, choice);
  EXPECT_EQ(zeb::Ui.CurRow, 10);
  EXPECT_EQ(zeb::Ui.CurCol, 3);
  EXPECT_EQ(pc.pc.Text(11, 5, 9), "ANLEITUNG");
  EXPECT_EQ(zeb::Ui.MenuChoice, "ANLEITUNG        HANDBUCH.TXT");
}

}  // namespace
