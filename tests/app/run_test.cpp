// A run takes any callable on any host, ends on Alt+X, and says misuse in one line instead of
// crashing: a call outside a run ends the program, one inside ends the run.
#include "zebmenu/app/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/app/face_run.h"
#include "zebmenu/app/boxes.h"
#include "zebmenu/app/menus.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;
namespace keys = pc::keys;

namespace {

// A host for the tests: a headless PC whose script answers the first box with "j".
int HeadlessHostRun(int, char**, int (*program)(), const host::RunSettings&) {
  // The PC lives on this function's stack, so each run gets a fresh screen and script, and both
  // are gone once the program's status is returned.
  host::HeadlessPc pc;
  // One key is enough for one question; a program that asks nothing leaves it unread.
  pc.host.Type("j");
  return program();
}

// The host takes a plain function pointer, which cannot hold captures, so these runs also show
// that a callable's state reaches it by way of app::Run and that its result comes back through the
// host.
TEST(Run, AnyCallableRunsOnTheHostItIsGiven) {
  char name[] = "TEST";
  char* argv[] = {name, nullptr};
  const app::RunSettings settings{.host = HeadlessHostRun};
  int asked = 0;
  // A lambda holding the program's state, one giving nothing, and a std::function.
  EXPECT_EQ(app::Run(
                1, argv,
                [&asked] {
                  ++asked;
                  // Both answers give a status other than 0, so neither can be taken for the 0 of
                  // a callable that returns nothing.
                  return app::Question("Weiter so?") == app::Answer::Yes ? 7 : 8;
                },
                settings),
            7);
  EXPECT_EQ(asked, 1);
  // A callable without a result counts as status 0; the raised counter proves that it ran.
  EXPECT_EQ(app::Run(
                1, argv, [&asked] { ++asked; }, settings),
            0);
  const std::function<int()> program = [] { return 3; };
  EXPECT_EQ(app::Run(1, argv, program, settings), 3);
  // Only the first two programs count, so 2 means that each of them ran exactly once.
  EXPECT_EQ(asked, 2);
}

// A host that says when it has given back its terminal.
int SayingHostRun(int argc, char** argv, int (*program)(), const host::RunSettings& settings) {
  // The status is taken before the line is written, so whatever the program itself says on stderr
  // would stand ahead of "terminal given back".
  const int status = HeadlessHostRun(argc, argv, program, settings);
  std::fputs("terminal given back\n", stderr);
  return status;
}

TEST(Run, AMisuseOnAHostIsSaidOnceTheHostHasGivenBackItsTerminal) {
  char name[] = "TEST";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  const int status = app::Run(1, argv,
                              [] {
                                // The callable returns nothing and would end with 0 by itself; the
                                // 70 below can only come from the misuse.
                                app::MenuBar({{"Da&tei", {{"&Neu", 1}}}});
                              },
                              {.host = SayingHostRun});
  // Comparing the whole captured text checks the order of the two lines and also that the misuse
  // is not said a second time.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "terminal given back\nzebmenu: zeb::app::MenuBar: the hotkey of \"Da&tei\" must be "
            "its first letter, the bar's hotkey\n");
  EXPECT_EQ(status, 70);
}

TEST(Run, AltXEndsTheRunFromAnyWaitWithStatusZeroAndAClearedScreen) {
  host::HeadlessPc pc;
  // Enter opens the pull-down first, so Alt+X arrives while Choose is waiting inside it and not at
  // the bar.
  pc.host.Key(keys::kEnter).Key(keys::kAltX);
  bool after = false;
  EXPECT_EQ(RunScript([&] {
              app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}});
              (void)bar.Choose();
              // Reached only if Choose returned; the run would then end with 5 instead of 0.
              after = true;
              return 5;
            }),
            0);
  EXPECT_FALSE(after);
  // Row 1 held the bar, so 80 blanks in light grey on black show that the menus were wiped at the
  // end.
  EXPECT_EQ(pc.Row(1), std::string(80, ' '));
  EXPECT_EQ(pc.Attr(1, 1), 0x07);
}

TEST(Run, AnEndTheProgramAsksAboutGoesOnWhereTheUserWasWhenItSaysNo) {
  host::HeadlessPc pc;
  // Alt+X in the pull-down, "n" to the question; Alt+X again, "j".
  pc.host.Key(keys::kEnter).Key(keys::kAltX).Type("n").Key(keys::kAltX).Type("j");
  int asked = 0;
  std::string afterNo;
  // Named rather than a temporary: GCC 12 at -O2 takes the temporary's strings for unset.
  app::RunSettings settings;
  settings.confirmEnd = [&] {
    // Read before the second question draws its box, so this is the screen the user got back after
    // the first "no": columns 3 to 7 of row 3, where the item stands.
    if (++asked == 2) afterNo = pc.Text(3, 3, 5);
    // False sends the user back into the waiting Choose, which then receives the second Alt+X;
    // true ends the run with status 0.
    return app::Question("Wirklich beenden?") == app::Answer::Yes;
  };
  const int status = RunScript(
      [&] {
        app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}});
        (void)bar.Choose();
        return 5;
      },
      settings);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(afterNo, " Neu ") << "the pull-down back as it was";
}

TEST(RunDeathTest, ACallOutsideARunEndsTheProgramWithALineNamingIt) {
  // This style starts the test program anew for each death test, so the child does not inherit the
  // parent's state in the middle of a test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The bar is built without complaint outside a run; it is Choose that needs one, and the line
  // names it.
  EXPECT_EXIT(
      {
        app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}});
        (void)bar.Choose();
      },
      testing::ExitedWithCode(70),
      "^zebmenu: zeb::app::MenuBar::Choose was called outside a run of the menu system\n$");
  EXPECT_EXIT(app::Message("Hallo"), testing::ExitedWithCode(70),
              "^zebmenu: zeb::app::Message was called outside a run of the menu system\n$");
  // The menu system beneath the face says it too, naming the first call that needs the PC.
  EXPECT_EXIT(OpenWindow(0, 0, 5, 20, 0x1F, 1), testing::ExitedWithCode(70),
              "^zebmenu: [A-Za-z]+ was called outside a run of the menu system\n$");
  // An empty bar is refused by the constructor itself, so its line tells of the missing item and
  // not of a missing run.
  EXPECT_EXIT(app::MenuBar(std::vector<app::PullDown>{}), testing::ExitedWithCode(70),
              "^zebmenu: zeb::app::MenuBar: a menu bar needs at least one item\n$");
}

TEST(Run, MisuseInsideARunEndsItWithItsLineAndStatus70) {
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{
           {"an @",
            [] {
              app::MenuBar({{"&Datei", {{"E-Mail an @", 1}}}});
            },
            "zebmenu: zeb::app::MenuBar: \"E-Mail an @\" in \"&Datei\" holds an \"@\", which the "
            "menu system cannot show\n"},
           {"a bar hotkey",
            [] {
              app::MenuBar({{"Da&tei", {{"&Neu", 1}}}});
            },
            "zebmenu: zeb::app::MenuBar: the hotkey of \"Da&tei\" must be its first letter, the "
            "bar's hotkey\n"},
           {"a command before a pull-down",
            [] {
              app::MenuBar({{"&Ende", 9}, {"&Datei", {{"&Neu", 1}}}});
            },
            "zebmenu: zeb::app::MenuBar: the pull-down \"&Datei\" stands after a command of the "
            "bar; commands come last\n"},
           {"a fifth level",
            [] {
              // The pull-down is level 1 and each of the four wrappings adds one sub-menu below
              // it, so the innermost opens at level 5, one more than the menu system has.
              app::MenuItem item("&A", 1);
              for (int level = 0; level < 4; ++level) item = app::MenuItem("&A", {item});
              app::MenuBar({{"&Datei", {item}}});
            },
            "zebmenu: zeb::app::MenuBar: the sub-menu \"&A\" is deeper than the menu system's "
            "fourth level\n"},
           {"a help text too long", [] { app::Help("Hilfe", std::string(30, '\n')); },
            "zebmenu: zeb::app::Help: the text has 31 lines, the screen holds 20\n"},
       }) {
    // The script is empty: a misuse that slipped through and waited for a key would give -1 from
    // RunScript, not 70.
    host::HeadlessPc pc;
    bool after = false;
    testing::internal::CaptureStderr();
    const int status = RunScript([&] {
      c.misuse();
      after = true;
      return 0;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
    EXPECT_EQ(status, 70) << c.what;
    EXPECT_FALSE(after) << c.what;
  }
}

}  // namespace
