#include <gtest/gtest.h>

#include <string>

#include "tests/ui_input/input_pc.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/program_end.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using namespace pc::keys;

// The filter compares the bytes as typed, before any change to upper case, so both cases of a
// letter have to be listed.
const std::string kYesNoEsc = "JNjn\x1b";

TEST(GetKey, RefusedKeysBeepAndTheAllowedOneIsReturned) {
  InputPc pc;
  pc.script().Type("xn");
  GetKey(kYesNoEsc);
  EXPECT_EQ(zeb::Ui.KeyText, "n");
  EXPECT_EQ(zeb::Ui.KeyUpper, "N");
  EXPECT_EQ(zeb::Ui.KeyCode, 110);
  ASSERT_EQ(pc.beeps(), 1);
  EXPECT_EQ(pc.pc.host.beeps()[0].hz, 800);
  EXPECT_EQ(pc.pc.host.beeps()[0].micros, 8 * pc::kMicrosPerTick);
  EXPECT_TRUE(pc.script().scriptDone());
}

// A key without a character becomes two bytes, 0 and its scan code, and its code is 1000 plus the
// scan code: Down has scan code 80, the letter "P", and gives 1080. Other keys give their
// character and its value.
TEST(GetKey, KeysBecomeTextAndCode) {
  struct Case {
    pc::Key key;
    std::string text;
    int code;
  };
  // The length 2 has to be given because a string built from the bare literal would end at the
  // leading zero byte.
  for (const Case& c : {Case{kDown, std::string("\0P", 2), 1080},
                        {kEnter, "\r", 13},
                        {kEsc, "\x1b", 27},
                        {F(1), std::string("\0;", 2), 1059},
                        {kHome, std::string("\0G", 2), 1071},
                        {kShiftTab, std::string("\0\x0f", 2), 1015},
                        {kCtrlPgUp, std::string("\0\x84", 2), 1132},
                        {Typed('7'), "7", 55}}) {
    InputPc pc;
    pc.script().Key(c.key);
    GetKey("");
    EXPECT_EQ(zeb::Ui.KeyText, c.text) << c.code;
    EXPECT_EQ(zeb::Ui.KeyCode, c.code);
    EXPECT_EQ(zeb::Ui.KeyUpper, c.text) << "keys without a character keep their scan code";
  }
  InputPc german;
  german.script().Key(pc::Key{0x84, 0});  // ä typed
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyUpper, "\x8e");
}

TEST(GetKey, SubstringFilterLetsSecondBytesThrough) {
  InputPc pc;
  // The allowed keys are searched as one plain string. Up is the bytes 0 and 72, and 72 is also
  // "H", so a typed capital H passes although only Up was meant.
  const std::string up = KeyBytes({kUp});
  pc.script().Type("hH");
  GetKey(up);
  EXPECT_EQ(zeb::Ui.KeyText, "H");
  EXPECT_EQ(zeb::Ui.KeyCode, 72);
  EXPECT_EQ(pc.beeps(), 1) << "small h is refused";
}

TEST(GetKey, RightButtonIsEscAsLongAsItIsHeld) {
  InputPc pc;
  pc.script().RightDown();
  GetKey(kYesNoEsc);
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEsc));
  // The right button is read as a state and not as a single event: no further press is queued, yet
  // the second call gets ESC again.
  pc.script().Idle(100000);  // still held a moment later
  GetKey(kYesNoEsc);
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEsc));
  pc.script().RightUp().Type("j");
  WaitForInput(0);  // released before the next key is awaited
  GetKey(kYesNoEsc);
  EXPECT_EQ(zeb::Ui.KeyText, "j");
  EXPECT_EQ(pc.beeps(), 0);
}

TEST(GetKey, RightButtonWhereEscIsRefusedBeepsUntilReleased) {
  InputPc pc;
  pc.script().RightDown().Idle(100000).RightUp().Key(kEnter);
  GetKey("\r");
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kEnter));
  // Only a lower limit, because the number of refusals depends on how often the reader looks while
  // the button is held.
  EXPECT_GE(pc.beeps(), 1);
  EXPECT_TRUE(pc.script().scriptDone());
}

TEST(GetKey, AltXAndCtrlBreakEndTheProgramUnlessForbidden) {
  struct Case {
    std::string tail;
    pc::Key key;
    bool ends;
    int code;
  };
  // "/X" in the command tail keeps Alt-X from ending the program and "/B" does the same for
  // Ctrl-Break. Each works for its own key only, must be in capitals and may stand anywhere in the
  // tail.
  for (const Case& c : {Case{"", kAltX, true, 0},
                        {"", kCtrlBreak, true, 0},
                        {"/x /b", kAltX, true, 0},
                        {"/B", kAltX, true, 0},
                        {"/X", kAltX, false, KeyCodeOf(kAltX)},
                        {"/B", kCtrlBreak, false, KeyCodeOf(kCtrlBreak)},
                        {"/M/X/B", kAltX, false, KeyCodeOf(kAltX)},
                        {"/X", kCtrlBreak, true, 0}}) {
    InputPc pc(c.tail);
    pc.script().Key(c.key);
    if (c.ends) {
      EXPECT_THROW(GetKey("JN"), pc::ProgramEnd) << c.tail;
    } else {
      GetKey("");
      EXPECT_EQ(zeb::Ui.KeyCode, c.code) << c.tail;
    }
  }
  // Once forbidden to end the program, Alt-X is a key like any other: it is not in "JN", so it
  // beeps and the reader waits on.
  InputPc allowed("/X");
  allowed.script().Key(kAltX).Type("J");
  GetKey("JN");
  EXPECT_EQ(zeb::Ui.KeyText, "J");
  EXPECT_EQ(allowed.beeps(), 1);
}

int g_endChecks = 0;

// A check before the end that says no: GetKey goes on waiting where it was and takes the next
// key, and what the check changed (the screen, the mouse areas, the window stack) is as it
// was before. Alt+X or Ctrl+Break while a check waits ends at once.
TEST(GetKey, AnEndCheckThatSaysNoGoesOnAndAnEndAskedInsideItEnds) {
  InputPc pc;
  PrintAt(3, 3, "VORHER", 0x1E);
  MouseAreaAdd(5, 10, 1, 4, 'Q', 16);
  zeb::Ui.KeptMouseAreas = 1;
  g_endChecks = 0;
  SetEndCheck([] {
    ++g_endChecks;
    PrintAt(3, 3, "FRAGE?", 0x5E);
    ClearMouseAreas();
    zeb::Ui.WindowDepth = 3;
    return false;
  });
  pc.script().Key(kAltX).Key(kCtrlBreak).Type("J");
  GetKey(kYesNoEsc);
  EXPECT_EQ(g_endChecks, 2);
  EXPECT_EQ(zeb::Ui.KeyText, "J");
  EXPECT_EQ(pc.beeps(), 0);
  EXPECT_EQ(pc.pc.Text(3, 3, 6), "VORHER");
  EXPECT_EQ(pc.pc.Attr(3, 3), 0x1E);
  EXPECT_EQ(MouseAreaCount(), 1);
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);

  SetEndCheck([] {
    GetKey(kYesNoEsc);
    return false;
  });
  for (const pc::Key second : {kAltX, kCtrlBreak}) {
    pc.script().Key(kAltX).Key(second);
    EXPECT_THROW(GetKey(""), pc::ProgramEnd);
  }
}

TEST(GetKey, ClickOnAnAreaIsItsKeyAndOnlyKeptAreasSurvive) {
  InputPc pc;
  MouseAreaAdd(5, 10, 1, 4, 'Q', 16);
  // The arguments are row, column, height and width, then the key's character and scan code. This
  // area covers rows 7 and 8, so the click at 8, 12 hits its second row.
  MouseAreaAdd(7, 10, 2, 4, kDown.ch, kDown.scan);
  // Keeps the first area only: the second still answers the coming click but is gone when GetKey
  // returns.
  zeb::Ui.KeptMouseAreas = 1;
  pc.script().Click(8, 12);
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kDown));
  EXPECT_EQ(MouseAreaCount(), 1);
  EXPECT_FALSE(pc.pc.machine.mouse.shown());

  pc.script().Click(5, 9).Click(5, 13);  // beside the area, then on it
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyText, "Q");
}

TEST(GetKey, WaitsWithoutSpinningAndRepeatsAHeldClick) {
  InputPc pc;
  pc.script().Idle(5000000).Type("a");
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyText, "a");
  // Five seconds pass in at most three waits, so the reader sleeps until input comes and does not
  // poll.
  EXPECT_LE(pc.pc.host.waits(), 3);

  MouseAreaAdd(3, 3, 1, 1, 'R', 0);
  zeb::Ui.KeptMouseAreas = 1;
  pc.script().MoveTo(3, 3).LeftDown().Idle(600000);
  GetKey("");
  EXPECT_EQ(zeb::Ui.KeyText, "R");
  GetKey("");  // still held after the repeat delay
  EXPECT_EQ(zeb::Ui.KeyText, "R");
}

TEST(ClearMouseAreas, ForgetsEveryAreaAndHidesThePointer) {
  InputPc pc;
  MouseAreaAdd(1, 1, 1, 1, 'A', 0);
  MouseAreaAdd(2, 1, 1, 1, 'B', 0);
  zeb::Ui.KeptMouseAreas = 2;
  MouseShow();
  ClearMouseAreas();
  EXPECT_EQ(MouseAreaCount(), 0);
  EXPECT_EQ(zeb::Ui.KeptMouseAreas, 0);
  EXPECT_FALSE(pc.pc.machine.mouse.shown());
}

TEST(GetKey, AWindowStartsWithoutTheAreasOfTheOneBelow) {
  InputPc pc;
  MouseAreaAdd(3, 3, 1, 10, 0, 15);
  MouseAreaAdd(2, 2, 1, 1, 27, 0);
  zeb::Ui.KeptMouseAreas = 2;
  // Opening the window discards the two areas and their kept count. CloseWindow does not bring
  // them back, so a caller that still needs them has to add them again.
  OpenWindow(10, 10, 5, 20, 0x1F, 1);
  MouseAreaAdd(14, 12, 1, 3, 'J', 0);  // a button, for one key only
  pc.script().Type("j");
  GetKey("Jj");
  CloseWindow();
  EXPECT_EQ(MouseAreaCount(), 0);
  EXPECT_EQ(zeb::Ui.KeptMouseAreas, 0);
}

// A PC mouse had no wheel: only a key reader that asks for it turns notches into Up and Down.
TEST(GetKey, TheWheelGivesUpOrDownOnlyWhereAskedFor) {
  const std::string kUpKey = KeyBytes({kUp});
  const std::string kDownKey = KeyBytes({kDown});
  InputPc plain;
  plain.script().Wheel(2).Type("a");
  GetKey(kYesNoEsc + "a");
  EXPECT_EQ(zeb::Ui.KeyText, "a");
  EXPECT_EQ(plain.beeps(), 0) << "no refused key, no sound";
  // The turn was forgotten: nothing comes of it later, the reader waits for more input.
  EXPECT_THROW(GetKeyWithWheel("", 3), host::ScriptEnded);

  InputPc three;
  // Two notches down at three keys each give six Downs, then one notch up gives three Ups.
  three.script().Wheel(2).Wheel(-1);
  std::string keys;
  for (int i = 0; i < 9; ++i) {
    GetKeyWithWheel("", 3);
    keys += zeb::Ui.KeyText;
  }
  EXPECT_EQ(keys, kDownKey + kDownKey + kDownKey + kDownKey + kDownKey + kDownKey + kUpKey +
                      kUpKey + kUpKey);

  // A quick turn of ten notches: the buffer takes five at a time, the rest follows.
  InputPc quick;
  quick.script().Wheel(10);
  int downs = 0;
  for (int i = 0; i < 30; ++i) {
    GetKeyWithWheel("", 3);
    if (zeb::Ui.KeyText == kDownKey) ++downs;
  }
  EXPECT_EQ(downs, 30);

  // A menu's one a notch, among its allowed keys.
  InputPc menu;
  menu.script().Wheel(-1).Type("j");
  GetKeyWithWheel(kYesNoEsc + kUpKey, 1);
  EXPECT_EQ(zeb::Ui.KeyCode, KeyCodeOf(kUp));
  GetKeyWithWheel(kYesNoEsc + kUpKey, 1);
  EXPECT_EQ(zeb::Ui.KeyText, "j");
}

}  // namespace
