// The screen under the menus: the desktop, text at a place, windows of a level's look, and the
// PC's date.
#include "zebmenu/app/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/face_run.h"
#include "zebmenu/app/clock.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;
namespace keys = pc::keys;

namespace {

TEST(Screen, TheDesktopAndTextAtAPlaceCutAtTheEdge) {
  host::HeadlessPc pc;
  int rows = 0;
  std::string desktop, text;
  RunScript([&] {
    rows = app::ScreenRows();
    // Read before PaintDesktop, so these are the cells the run itself put there, in the middle of
    // the screen and in its last corner.
    desktop = pc.Text(10, 1, 3) + pc.Text(25, 78, 3);
    app::PaintDesktop(app::Attribute(app::Colour::Black, app::Colour::Cyan), U'░');
    // Nine characters from column 75 would reach column 83; the six of "Größe " fill 75 to 80 and
    // the rest is dropped without wrapping.
    app::PrintAt(25, 75, "Größe ist", 0x4E);
    app::PrintAt(0, 1, "off the screen", 0x4E);
    app::PrintAt(3, 81, "off the screen", 0x4E);
    // The cells at row 1, column 1 and row 3, column 80 lie beside the two places off the screen,
    // so a position pulled back to the edge would show there.
    text = pc.Text(25, 73, 8) + pc.Text(1, 1, 1) + pc.Text(3, 80, 1);
    return pc.Attr(25, 76) == 0x4E && pc.Attr(24, 1) == 0x30 ? 0 : 1;
  });
  EXPECT_EQ(rows, 25);
  EXPECT_EQ(desktop, "\xb1\xb1\xb1\xb1\xb1\xb1") << "a run starts on ▒";
  EXPECT_EQ(text,
            "\xb0\xb0Gr\x94\xe1"
            "e \xb0\xb0")
      << "cut at column 80";
}

TEST(Screen, AWindowOfALevelShowsItsTextWaitsForAKeyAndGivesBackWhatItCovered) {
  host::HeadlessPc pc;
  pc.host.Key(keys::F(1)).Type("x").Click(5, 10);
  std::string shown;
  std::vector<int> keysRead;
  std::string after;
  const int status = RunScript([&] {
    const std::string before = pc.Text(5, 10, 20);
    {
      // Level 2 of the default look: double frame, black on cyan, hotkeys red on cyan.
      app::Window window(5, 10, 5, 20, 2, "Tabelle");
      // Rows and columns count inside the frame: 1, 1 in a window at 5, 10 is row 6, column 11 of
      // the screen.
      window.Print(1, 1, "Größe");
      // Column 0 asks for the text to be centred.
      window.Print(2, 0, "Mitte", window.look().hotkey);
      // Five rows high leaves three inside the frame, so row 9 has no place and nothing may be
      // drawn for it.
      window.Print(9, 1, "below the window");
      shown = pc.Text(5, 10, 20) + "|" + pc.Text(6, 11, 18) + "|" + pc.Text(7, 11, 18) + "|" +
              pc.Text(9, 10, 1);
      EXPECT_EQ(pc.Attr(6, 11), 0x30);
      EXPECT_EQ(pc.Attr(7, 18), 0x34) << "centred: (18 - 5) / 2 + 1 = 7.5, to the even 8";
      // Column 16 is the blank before the T; the title's blanks take its colour too.
      EXPECT_EQ(pc.Attr(5, 16), 0x34) << "the title in the hotkey colour";
      for (int i = 0; i < 3; ++i) keysRead.push_back(window.WaitForKey());
    }
    // The window's destructor has run at the brace above, and that is what puts the covered cells
    // back.
    after = pc.Text(5, 10, 20);
    return after == before ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "what the window covered is back";
  EXPECT_EQ(shown,
            "\xc9\xcd\xcd\xcd\xcd\xcd Tabelle \xcd\xcd\xcd\xcd\xbb|Gr\x94\xe1"
            "e             |"
            "       Mitte      |\xc8")
      << pc.Dump();
  // The click at 5, 10 hits the top left corner of the frame and is read as 27, the code of ESC.
  EXPECT_EQ(keysRead, (std::vector<int>{1059, 'x', 27})) << "F1, x, a click on the corner";
}

TEST(Screen, TodayIsThePcsDate) {
  host::HeadlessPc pc;
  // 4 January 2027 is a Monday, hence weekday 1.
  pc.host.SetToday(pc::Date{2027, 1, 4, 1});
  app::Date today;
  RunScript([&] {
    today = app::Today();
    return 0;
  });
  EXPECT_EQ(today.year, 2027);
  EXPECT_EQ(today.month, 1);
  EXPECT_EQ(today.day, 4);
  EXPECT_EQ(today.weekday, 1);
}

}  // namespace
