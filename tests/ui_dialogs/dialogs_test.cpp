/*
 * Opens each kind of dialog box on an emulated PC, answers it with scripted keys and clicks, and
 * checks the picture, the answer and the clean-up. A box with buttons returns only once it is
 * answered, so its input must be queued before the call. What such a box showed is read afterwards
 * from pc.seen(), the snapshot of the last wait, while a box that stays open is read from
 * pc.now(). The answer is left in zeb::Ui.KeyUpper, and the screen must end up equal to the
 * snapshot taken before the box opened.
 */
#include "zebmenu/ui/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui_dialogs/dialog_pc.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/window_text.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using namespace pc::keys;

const std::string kEscText(1, '\x1b');
const std::string kEnterText(1, '\r');
// The literal is split after \x81 because the next letter, "a", is a hex digit and would be read
// as part of the escape. The same goes for \x84 before "c" in kQuestion.
const std::string kNoBlock =
    "Keine Men\x81"
    "attributliste gefunden !!!";  // 36 characters
const std::string kQuestion =
    "In n\x84"
    "chster Datei weitersuchen ?";  // 32 characters

// The caller-built message box: centred, 70 wide, rows 11 to 15 and columns 6 to 75 on 25
// lines.
void OpenMessageBox(const std::string& buttons) {
  zeb::Ui.PendingTitle = "0<<< A C H T U N G >>>";
  // The first byte is the text's attribute: ">" is 0x3E. Lines follow, each ended by "|" and
  // starting with a column character, where "0" means centred. Here that makes an empty line, the
  // message and another empty line.
  zeb::Ui.PendingText = ">0|0" + kNoBlock + "|0|";
  // With a button set, OpenWindow waits for the answer and closes the window itself. With an empty
  // string it returns with the window still open, and the caller must call CloseWindow.
  zeb::Ui.PendingButtons = buttons;
  OpenWindow(0, 0, 0, 70, 57, 6);
}

// What an answered box must leave behind: no open window, no key for the next reader to find, no
// pending buttons and the old screen. KeyUpper is not checked here because it holds the answer,
// which each test compares itself.
void ExpectAnswered(const DialogPc& pc, const Screen& before) {
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_EQ(zeb::Ui.KeyCode, 0);
  EXPECT_TRUE(zeb::Ui.KeyText.empty());
  EXPECT_TRUE(zeb::Ui.PendingButtons.empty());
  EXPECT_TRUE(zeb::Ui.ButtonKeys.empty());
  EXPECT_TRUE(pc.now() == before) << "the screen under the box did not come back";
}

TEST(PrintWindowText, MessageIsCentredInAFiveRowWindow) {
  DialogPc pc;
  const Screen before = pc.now();
  OpenMessageBox("");

  // The height passed was 0, so it follows from the text: three lines and two frame rows make 5.
  // Centred, that gives row (25 - 5) / 2 + 1 = 11 and column (80 - 70) / 2 + 1 = 6.
  EXPECT_EQ(zeb::Ui.CurRow, 11);
  EXPECT_EQ(zeb::Ui.CurHeight, 5);
  EXPECT_EQ(zeb::Ui.CurCol, 6);
  // Inside 68 wide, 36 characters: (68 - 36) / 2 + 1 = 17.
  const Screen s = pc.now();
  EXPECT_EQ(TextOf(s, 13, 6 + 17, 36), kNoBlock);
  for (int col = 23; col < 23 + 36; ++col) EXPECT_EQ(AttrOf(s, 13, col), 0x3E) << col;
  EXPECT_EQ(TextOf(s, 12, 7, 68), std::string(68, ' '));
  EXPECT_EQ(TextOf(s, 14, 7, 68), std::string(68, ' '));
  EXPECT_TRUE(zeb::Ui.PendingText.empty());

  CloseWindow();
  EXPECT_TRUE(pc.now() == before);
}

TEST(PrintWindowText, LinesLandOnTheirRowsAndColumns) {
  DialogPc pc(0, 0, 7);
  const Screen before = pc.now();
  // Rows 5 .. 12, columns 10 .. 39; inside from column 11.
  zeb::Ui.PendingText =
      "\x1f"
      "1links|3drei||/minus|0|;weit|";
  // Six lines end in "|", so height 0 becomes 6 + 2 = 8. A line's column character counts from the
  // window's left edge: "1" is 10 + 1 = 11, "3" is 13 and ";" is 10 + 11 = 21.
  OpenWindow(5, 10, 0, 30, 0x70, 1);
  ASSERT_EQ(zeb::Ui.CurHeight, 8);
  const Screen s = pc.now();
  EXPECT_EQ(TextOf(s, 6, 11, 28), "links" + std::string(23, ' '));
  // The text's own colour covers just the five printed letters, columns 11 to 15. From column 16
  // on the row keeps the window's 0x70.
  EXPECT_EQ(AttrOf(s, 6, 11), 0x1F);
  EXPECT_EQ(AttrOf(s, 6, 16), 0x70);
  EXPECT_EQ(TextOf(s, 7, 11, 28), "  drei" + std::string(22, ' '));
  // No column character, a column character below "0", and an empty centred line: blank rows.
  for (int row = 8; row <= 10; ++row) EXPECT_EQ(TextOf(s, row, 11, 28), std::string(28, ' '));
  // Characters after "9" go on counting: ";" is column 11.
  EXPECT_EQ(TextOf(s, 11, 21, 4), "weit");
  // Nothing was printed left of the window.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(TextOf(s, row, 1, 9), TextOf(before, row, 1, 9));
}

TEST(WaitBox, IsCentredWithItsHeadingAndStaysOpen) {
  DialogPc pc;
  const Screen before = pc.now();
  WaitBox(0, 0, "DATEI WIRD EINGELESEN");

  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_EQ(zeb::Ui.CurRow, 11);
  // The width is the 21 characters of the text plus 4. (80 - 25) / 2 + 1 = 28.5 becomes 28,
  // whereas 37.5 for the input box becomes 38: halves go to the even number. The heading follows
  // the same rule, (23 - 12) / 2 + 1 = 6.5 giving 6, hence five blanks before it and six after.
  EXPECT_EQ(zeb::Ui.CurCol, 28);
  EXPECT_EQ(zeb::Ui.CurHeight, 5);
  EXPECT_EQ(zeb::Ui.CurWidth, 25);
  const Screen s = pc.now();
  EXPECT_EQ(s[(11 - 1) * 80 + 28 - 1].ch, 219);  // block frame
  EXPECT_EQ(AttrOf(s, 11, 28), 4);
  EXPECT_EQ(AttrOf(s, 15, 52), 4);
  // The red heading runs across the whole inside width, "MOMENT BITTE" centred in it.
  EXPECT_EQ(TextOf(s, 11, 29, 23), "     MOMENT BITTE      ");
  for (int col = 29; col <= 51; ++col) EXPECT_EQ(AttrOf(s, 11, col), 0x4F) << col;
  EXPECT_EQ(TextOf(s, 13, 29, 23), " DATEI WIRD EINGELESEN ");
  EXPECT_EQ(AttrOf(s, 13, 30), 0x0E);
  EXPECT_TRUE(zeb::Ui.PendingTitle.empty());

  CloseWindow();
  EXPECT_TRUE(pc.now() == before);
}

// The question box for kQuestion: rows 11 to 15, columns 23 to 58; "[JA] [NEIN]" from column 25
// of row 15.
struct QuestionCase {
  const char* name;
  std::vector<pc::Key> keys;
  int clickRow, clickCol;  // 0: no click
  bool rightClick;
  std::string answer;
  // How many inputs the box refuses before the answer; each refusal sounds once.
  int beeps;
};

TEST(QuestionBox, AcceptsOnlyItsAnswers) {
  // "[JA]" covers columns 25 to 28 of row 15 and "[NEIN]" 30 to 35, so the clicks at 27 and 32 hit
  // them. The close mark is the box's top left corner. The right button counts as ESC wherever the
  // pointer is, here at 5, 5 outside the box.
  const std::vector<QuestionCase> cases = {
      {"j", {Typed('j')}, 0, 0, false, "J", 0},
      {"J", {Typed('J')}, 0, 0, false, "J", 0},
      {"n", {Typed('n')}, 0, 0, false, "N", 0},
      {"N", {Typed('N')}, 0, 0, false, "N", 0},
      {"ESC", {kEsc}, 0, 0, false, kEscText, 0},
      {"other keys beep", {Typed('x'), kEnter, Typed('n')}, 0, 0, false, "N", 2},
      {"click on JA", {}, 15, 27, false, "J", 0},
      {"click on NEIN", {}, 15, 32, false, "N", 0},
      {"click on the close mark", {}, 11, 23, false, kEscText, 0},
      {"right button", {}, 5, 5, true, kEscText, 0},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    DialogPc pc;
    const Screen before = pc.now();
    for (const pc::Key key : c.keys) pc.script().Key(key);
    if (c.rightClick)
      pc.script().RightClick(c.clickRow, c.clickCol);
    else if (c.clickRow > 0)
      pc.script().Click(c.clickRow, c.clickCol);

    QuestionBox(0, 0, kQuestion);

    EXPECT_EQ(zeb::Ui.KeyUpper, c.answer);
    EXPECT_EQ(pc.script().beeps().size(), static_cast<std::size_t>(c.beeps));
    ExpectAnswered(pc, before);
    const Screen& s = pc.seen();
    EXPECT_EQ(TextOf(s, 15, 25, 11), "[JA] [NEIN]");
    EXPECT_EQ(AttrOf(s, 15, 26), 0x50);       // the frame's colour stays
    EXPECT_EQ(TextOf(s, 11, 23, 1), "\x0a");  // close mark
    EXPECT_EQ(TextOf(s, 13, 25, 32), kQuestion);
    EXPECT_EQ(AttrOf(s, 13, 25), 0x5E);
  }
}

// The message box with each button set: bottom row 15, buttons from column 8.
struct ButtonCase {
  const char* set;
  std::string shown;
  bool closeMark;
  std::vector<pc::Key> keys;
  int clickRow, clickCol;
  bool rightClick;
  // Empty stands for Enter, in the one case whose answer comes from the key queued after the right
  // click.
  std::string answer;
  int beeps;
};

TEST(ButtonSet, EachSetShowsItsButtonsAndTakesItsKeys) {
  // Set 1 takes only ESC and set 2 only Enter, so the other key beeps. In set 3 "[RETURN]" covers
  // columns 8 to 15 and "[ESC]" 17 to 21. The close mark appears just with the sets that have an
  // ESC button, since a click on it answers ESC.
  const std::vector<ButtonCase> cases = {
      {"1", "[ESC]", true, {kEnter}, 15, 10, false, kEscText, 1},
      {"1", "[ESC]", true, {}, 11, 6, false, kEscText, 0},
      {"2", "[RETURN]", false, {kEsc}, 5, 5, true, "", 2},  // then the Enter below
      {"2", "[RETURN]", false, {Typed('j')}, 15, 11, false, kEnterText, 1},
      {"3", "[RETURN] [ESC]", true, {}, 15, 9, false, kEnterText, 0},
      {"3", "[RETURN] [ESC]", true, {}, 15, 19, false, kEscText, 0},
      {"3", "[RETURN] [ESC]", true, {kEnter}, 0, 0, false, kEnterText, 0},
      // Any other number is shown as it is and lets every key answer.
      {"9", "9", false, {Typed('q')}, 0, 0, false, "Q", 0},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(std::string("set ") + c.set + " answer " + c.answer);
    DialogPc pc;
    const Screen before = pc.now();
    for (const pc::Key key : c.keys) pc.script().Key(key);
    // A right click means ESC, which set 2 refuses. Without the Enter queued behind it the box
    // would go on waiting after the script has run out.
    if (c.rightClick)
      pc.script().RightClick(c.clickRow, c.clickCol).Key(kEnter);
    else if (c.clickRow > 0)
      pc.script().Click(c.clickRow, c.clickCol);

    OpenMessageBox(c.set);

    EXPECT_EQ(zeb::Ui.KeyUpper, c.answer.empty() ? kEnterText : c.answer);
    EXPECT_EQ(pc.script().beeps().size(), static_cast<std::size_t>(c.beeps));
    ExpectAnswered(pc, before);
    const Screen& s = pc.seen();
    EXPECT_EQ(TextOf(s, 15, 8, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(TextOf(s, 11, 6, 1) == "\x0a", c.closeMark);
    EXPECT_EQ(TextOf(s, 13, 23, 36), kNoBlock);
  }
}

TEST(AddButtonAreas, OneAreaPerButtonWithTheKeyOfItsName) {
  DialogPc pc;
  namespace keys = pc::keys;
  // An entry holds the key's bytes followed by the name shown between the brackets. ESC needs no
  // entry here because DialogPc has already named it.
  zeb::Ui.KeyNames[3] = keys::KeyBytes({keys::F(1)}) + "F1";
  zeb::Ui.KeyNames[4] = keys::KeyBytes({keys::F(2)}) + "F2";
  zeb::Ui.KeyNames[5] = keys::KeyBytes({keys::F(3)}) + "F2";    // the last entry of a name counts
  zeb::Ui.KeyNames[6] = keys::KeyBytes({pc::Key{}}) + "DRUCK";  // no codes: the first letter
  PrintAt(5, 1, "[ESC] [F1] [F1] [Hilfe] [DRUCK] [] [F2]x [oops", 0x1F);

  // Only the row is passed: the buttons are found by reading the screen, so the text must be
  // printed first.
  AddButtonAreas(5);
  // "[]" and the bracket that is never closed get no area.
  ASSERT_EQ(MouseAreaCount(), 6);
  // GetKey drops the areas beyond this count after a key. All six must be kept, or the second
  // click would find nothing.
  zeb::Ui.KeptMouseAreas = MouseAreaCount();

  // Each column lies inside its button, for example 14 in the second "[F1]" at 12 to 15 and 37 in
  // "[F2]" at 36 to 39. "Hilfe" has no entry in KeyNames and so gives its first letter, as "DRUCK"
  // does.
  const std::vector<std::pair<int, int>> clicks = {{3, keys::KeyCodeOf(keys::kEsc)},
                                                   {8, keys::KeyCodeOf(keys::F(1))},
                                                   {14, keys::KeyCodeOf(keys::F(1))},
                                                   {18, 'H'},
                                                   {30, 'D'},
                                                   {37, keys::KeyCodeOf(keys::F(3))}};
  for (const auto& [col, code] : clicks) pc.script().Click(5, col);
  for (const auto& [col, code] : clicks) {
    GetKey("");
    EXPECT_EQ(zeb::Ui.KeyCode, code) << "click on column " << col;
  }
}

TEST(AddButtonAreas, BracketsOnTheEdgesAreHarmless) {
  // Closing brackets without an opening one, opening ones that are never closed, empty pairs, and
  // a row filled to column 80, where the search for a closing bracket runs into the edge of the
  // screen.
  const std::vector<std::string> lines = {"] [A]",  "[[[[", "]]]][",
                                          "[]]][[", "[ ]",  std::string(80, '[')};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    DialogPc pc;
    PrintAt(7, 1, line, 7);
    AddButtonAreas(7);
    EXPECT_LE(MouseAreaCount(), 1);
  }
}

TEST(HelpBox, ShowsTitleTextAndEscButton) {
  DialogPc pc;
  const Screen before = pc.now();
  pc.script().Key(kEsc);
  HelpBox("DER DATEI-LESER",
          "\x2f"
          "1Zeile eins|3Zeile zwei|");

  EXPECT_EQ(zeb::Ui.KeyUpper, kEscText);
  ExpectAnswered(pc, before);
  const Screen& s = pc.seen();
  // Row 2, columns 4 to 77, four rows high.
  EXPECT_EQ(TextOf(s, 2, 4, 1), "\x0a");
  // 15 characters in 72: (72 - 15) / 2 + 1 = 29.5, rounded to 30.
  EXPECT_EQ(TextOf(s, 2, 34, 15), "DER DATEI-LESER");
  EXPECT_EQ(AttrOf(s, 2, 34), 0x2F);
  // The help text has the same form as PendingText: attribute byte 0x2F, then lines with a column
  // character. Counted from the window's column 4, "1" is column 5 and "3" is column 7.
  EXPECT_EQ(TextOf(s, 3, 5, 10), "Zeile eins");
  EXPECT_EQ(TextOf(s, 4, 7, 10), "Zeile zwei");
  EXPECT_EQ(AttrOf(s, 4, 7), 0x2F);
  EXPECT_EQ(TextOf(s, 5, 6, 5), "[ESC]");
  EXPECT_EQ(AttrOf(s, 5, 40), 0x20);
}

TEST(InputBox, KeepsTheTextOnEscAndReturnsItPaddedOtherwise) {
  struct Case {
    const char* name;
    std::vector<pc::Key> keys;
    std::string result;
  };
  // Enter returns the text filled up to the five places of the mask. ESC drops the typed "x" and
  // leaves the caller's string untouched, without padding.
  const std::vector<Case> cases = {
      {"Enter", {kEnter}, "AB   "},
      {"ESC after typing", {Typed('x'), kEsc}, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogPc pc;
    const Screen before = pc.now();
    for (const pc::Key key : c.keys) pc.script().Key(key);
    std::string text = "AB";
    InputBox(0, 0, "LLLLL", text);

    EXPECT_EQ(text, c.result);
    EXPECT_EQ(zeb::Ui.WindowDepth, 0);
    EXPECT_TRUE(pc.now() == before);
    // Centred: row (25 - 3) / 2 + 1 = 12, column (80 - 7) / 2 + 1 = 37.5, rounded to 38.
    const Screen& s = pc.seen();
    // The box is the five places of the mask plus a frame, columns 38 to 44. The field from 39 to
    // 43 has its own colour, so checking both of its ends and the cells beside them fixes its
    // width.
    EXPECT_EQ(AttrOf(s, 12, 38), 0x1F);
    EXPECT_EQ(AttrOf(s, 13, 39), 0x1B);
    EXPECT_EQ(AttrOf(s, 13, 43), 0x1B);
    EXPECT_EQ(AttrOf(s, 13, 44), 0x1F);
  }
}

// Shadow bytes of an attribute block can hold anything; every box must still open, answer and
// leave the screen as it found it.
TEST(Dialogs, AbsurdShadowBytesAreHarmless) {
  const std::vector<std::array<int, 3>> shadows = {{64, 2, 7}, {4, 200, 0x80}, {2, 200, 7},
                                                   {1, 80, 8}, {3, 64, 0},     {255, 255, 255}};
  for (const auto& [position, width, colour] : shadows) {
    SCOPED_TRACE(::testing::Message() << position << " / " << width << " / " << colour);
    DialogPc pc(position, width, colour);
    const Screen before = pc.now();
    // QuestionBox and InputBox use up one ESC each and WaitBox does not wait for a key, so the
    // third is spare.
    pc.script().Key(kEsc).Key(kEsc).Key(kEsc);

    QuestionBox(0, 0, kQuestion);
    EXPECT_EQ(zeb::Ui.KeyUpper, kEscText);
    ExpectAnswered(pc, before);

    WaitBox(0, 0, "DATEI WIRD EINGELESEN");
    CloseWindow();
    EXPECT_TRUE(pc.now() == before);

    std::string text = "AB";
    InputBox(0, 0, "###", text);
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(zeb::Ui.WindowDepth, 0);
    EXPECT_TRUE(pc.now() == before);
  }
}

}  // namespace
