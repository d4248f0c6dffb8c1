#include "installer/shadow_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "installer/attribute_block.h"
#include "state/program_state.h"
#include "tests/support/program_ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"

using namespace zeb;

namespace {

using namespace pc::keys;

constexpr int kColumn = 30;  // where the bar item's pull-down opens
constexpr int kDesktop = 0x70;
// Colour 6 (the bar) of menu level 1 in the test block.
constexpr int kLevel1Bar = 0x26;

// The shadow menu and its three value menus, with the entries as the data file gives them.
const std::string kShadowMenu = "PPosition|BBreite|FFarbe|";
const std::string kPositionMenu =
    "00 kein Schatten|11 oben links|22 oben rechts|33 unten links|44 unten rechts|";
const std::string kWidthMenu = "11 Spalte|22 Spalten|33 Spalten|44 Spalten|";
const std::string kColourMenu = "HHellgrau|DDunkelgrau|SSchwarz auf Dunkelgrau|";

class ShadowMenu : public ::testing::Test {
 protected:
  ShadowMenu() { Prepare(); }

  // A fresh run on a bare desktop, with the shadow menu on its first entry.
  void Prepare(int position = 4, int width = 2, int colour = 8) {
    PrepareProgramUiState();
    UseTestBlock(position, width, colour);
    S.ShadowMenuText = kShadowMenu;
    S.ShadowPositionMenuText = kPositionMenu;
    S.ShadowWidthMenuText = kWidthMenu;
    S.ShadowColourMenuText = kColourMenu;
    S.BarChoice3 = 1;
    zeb::Ui.PullDownColumn = kColumn;
    for (int row = 1; row <= 25; ++row) PrintAt(row, 1, std::string(80, '\xb0'), kDesktop);
  }

  // True when the shadow menu was left; false when the input ran out while a menu waits.
  bool Run(const std::vector<pc::Key>& keys) {
    for (const pc::Key key : keys) pc.host.Key(key);
    try {
      RunShadowMenu();
      return true;
    } catch (const host::ScriptEnded&) {
      return false;
    }
  }

  int Byte(int position) const {
    return static_cast<std::uint8_t>(zeb::Ui.WorkingBlock[static_cast<std::size_t>(position - 1)]);
  }
  void ExpectShadow(int position, int width, int colour) const {
    EXPECT_EQ(zeb::Ui.shadowPosition, position);
    EXPECT_EQ(zeb::Ui.shadowWidth, width);
    EXPECT_EQ(zeb::Ui.shadowColour, colour);
    EXPECT_EQ(Byte(51), position);
    EXPECT_EQ(Byte(52), width);
    EXPECT_EQ(Byte(53), colour);
  }

  host::HeadlessPc pc;
};

// Each value menu opens on the item of the value in force and sets the value and its byte;
// then the shadow menu opens again on the same entry.
TEST_F(ShadowMenu, EachValueMenuSetsItsValueAndByteTogether) {
  struct Case {
    std::vector<pc::Key> keys;
    int entry;
    int position, width, colour;
  };
  const Case cases[] = {
      {{Typed('p'), Typed('0')}, 1, 0, 2, 8},       // item 1: no shadow
      {{Typed('p'), kUp, kEnter}, 1, 3, 2, 8},      // opens on item 5, position 4
      {{Typed('b'), kDown, kEnter}, 2, 4, 3, 8},    // opens on item 2; item 3 is width 3
      {{Typed('B'), Typed('1')}, 2, 4, 1, 8},       // hotkeys in capitals
      {{Typed('f'), kDown, kEnter}, 3, 4, 2, 128},  // opens on item 2, colour 8
      {{Typed('f'), Typed('h')}, 3, 4, 2, 7},       // hotkeys in lower case
      {{Typed('f'), kUp, kEnter}, 3, 4, 2, 7},      // item 1: light grey on black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << ", " << c.keys.size() << " keys");
    Prepare();
    EXPECT_FALSE(Run(c.keys));
    ExpectShadow(c.position, c.width, c.colour);
    EXPECT_EQ(S.BarChoice3, c.entry);
    EXPECT_EQ(zeb::Ui.WindowDepth, 1);
    EXPECT_EQ(pc.Attr(2 + c.entry, kColumn + 1), kLevel1Bar) << "highlighted again";
  }
}

// ESC, the close mark and the right button close a value menu and keep the value in force,
// wherever its bar was moved; the shadow menu opens again on the same entry. Left and Right
// lead nowhere from a value menu: they beep and leave it open, its close mark in its corner.
TEST_F(ShadowMenu, EscTheCloseMarkAndTheRightButtonLeaveAValueMenuKeepingTheValue) {
  struct Box {
    char hotkey;
    int entry;
  };
  struct Way {
    const char* what;
    std::function<void(host::HeadlessHost&, int row, int col)> leave;
  };
  const Way ways[] = {
      {"ESC", [](host::HeadlessHost& h, int, int) { h.Key(kEsc); }},
      {"the close mark", [](host::HeadlessHost& h, int row, int col) { h.Click(row, col); }},
      {"the right button", [](host::HeadlessHost& h, int, int) { h.RightClick(20, 70); }},
  };
  for (const Box& box : {Box{'P', 1}, {'B', 2}, {'F', 3}}) {
    // The value menu opens one row below its entry, two columns right.
    const int row = 2 + box.entry + 1, col = kColumn + 2;
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << box.hotkey << ", " << way.what);
      Prepare();
      pc.host.Key(Typed(box.hotkey)).Key(kDown);
      way.leave(pc.host, row, col);
      EXPECT_FALSE(Run({}));
      ExpectShadow(4, 2, 8);
      EXPECT_EQ(S.BarChoice3, box.entry);
      EXPECT_EQ(zeb::Ui.WindowDepth, 1) << "the value menu closed, the shadow menu open again";
      EXPECT_EQ(pc.Attr(2 + box.entry, kColumn + 1), kLevel1Bar) << "on the same entry";
    }

    SCOPED_TRACE(testing::Message() << box.hotkey << ", Left and Right");
    Prepare();
    pc.host.Key(Typed(box.hotkey)).Keys({kLeft, kRight});
    const std::size_t beepsBefore = pc.host.beeps().size();
    EXPECT_FALSE(Run({}));
    EXPECT_EQ(zeb::Ui.WindowDepth, 2);
    EXPECT_EQ(pc.Char(row, col), 0x0A) << "close mark";
    EXPECT_EQ(pc.host.beeps().size() - beepsBefore, 2u);
    ExpectShadow(4, 2, 8);
  }
}

// A colour the menu does not offer leaves the item shown last in this run, the first at the
// first use.
TEST_F(ShadowMenu, ForAnotherColourTheColourMenuOpensOnTheItemShownLast) {
  Prepare(4, 2, 64);
  EXPECT_TRUE(Run({Typed('f'), kEnter, kEsc}));
  ExpectShadow(4, 2, 7);
  EXPECT_TRUE(Run({Typed('f'), kDown, kEnter, kEsc}));
  ExpectShadow(4, 2, 8);
  zeb::Ui.WorkingBlock[52] = 64;  // as a load would bring it
  ApplyShadowBytes();
  EXPECT_TRUE(Run({Typed('f'), kEnter, kEsc}));
  ExpectShadow(4, 2, 8);
  // A move of the bar that ESC took back does not count as shown.
  zeb::Ui.WorkingBlock[52] = 64;
  ApplyShadowBytes();
  EXPECT_TRUE(Run({Typed('f'), kDown, kEsc, Typed('f'), kEnter, kEsc}));
  ExpectShadow(4, 2, 8);
}

TEST_F(ShadowMenu, AShortBlockTakesOnlyTheBytesItHas) {
  for (const std::size_t size : {50u, 52u}) {
    SCOPED_TRACE(size);
    Prepare();
    zeb::Ui.WorkingBlock.resize(size);
    const std::string before = zeb::Ui.WorkingBlock;
    EXPECT_FALSE(Run({Typed('p'), Typed('0'), Typed('b'), Typed('3'), Typed('f'), Typed('s')}));
    EXPECT_EQ(zeb::Ui.shadowPosition, 0);
    EXPECT_EQ(zeb::Ui.shadowWidth, 3);
    EXPECT_EQ(zeb::Ui.shadowColour, 128);
    ASSERT_EQ(zeb::Ui.WorkingBlock.size(), size);
    EXPECT_EQ(zeb::Ui.WorkingBlock.substr(0, 50), before.substr(0, 50));
    if (size == 52u) {
      EXPECT_EQ(Byte(51), 0);
      EXPECT_EQ(Byte(52), 3);
    }
  }
}

// The shadow menu opened again after a choice is the next window: it casts the new shadow
// (below right, two columns, while the position is 4).
TEST_F(ShadowMenu, TheNextWindowCastsTheNewShadow) {
  struct Case {
    std::vector<pc::Key> keys;
    int attr;
  };
  const Case cases[] = {
      {{}, 8},
      {{Typed('p'), Typed('0')}, kDesktop},
      {{Typed('f'), Typed('s')}, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Prepare();
    ASSERT_FALSE(Run(c.keys));
    ASSERT_EQ(zeb::Ui.WindowDepth, 1);
    const int r = zeb::Ui.CurRow, col = zeb::Ui.CurCol, h = zeb::Ui.CurHeight, w = zeb::Ui.CurWidth;
    // What shows of a shadow two columns wide below and right of the window.
    for (int x = col + 3; x <= col + w + 1; ++x) EXPECT_EQ(pc.Attr(r + h, x), c.attr) << x;
    for (int y = r + 1; y < r + h; ++y) {
      for (int x = col + w; x <= col + w + 1; ++x) {
        EXPECT_EQ(pc.Attr(y, x), c.attr) << y << "," << x;
      }
    }
  }
}

// A data file whose value menu has no items shows nothing and changes nothing.
TEST_F(ShadowMenu, AValueMenuWithoutItemsChangesNothing) {
  Prepare(4, 0, 8);
  S.ShadowWidthMenuText.clear();
  EXPECT_FALSE(Run({Typed('b')}));
  ExpectShadow(4, 0, 8);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.CurRow, 2);
  EXPECT_EQ(pc.Char(2, kColumn), 0x0A) << "the shadow menu, open again";
}

}  // namespace
