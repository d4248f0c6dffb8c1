/*
 * Checks keyboard input at three levels: the key buffer, the one-line editor and a form of several
 * fields. Keys go in as queued bytes or as the host's script, the toolkit call reads them, and the
 * checks look at the text it leaves, LastKey and the emulated screen. The toolkit calls name no
 * machine, so a test that needs a fresh one makes a new HeadlessPc and then calls ToolkitInit. A
 * call still waiting when its script has run out throws host::ScriptEnded, which lets a test look
 * at the screen in the middle of an edit.
 */
#include <string>
#include <vector>

#include "tests/toolkit/toolkit_fixture.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using KeyboardTest = ToolkitTest;
namespace keys = pc::keys;

// A character key reads back as one byte and LastKey gives its code; an extended key reads back as
// a zero byte plus its scan code and LastKey gives the scan code, so Up is {0, 72} and 72. A first
// byte of 0xE0 counts as extended only with a scan code beside it: {0xE0, 72} is Up, {0xE0, 0} is
// the character 0xE0.
TEST_F(KeyboardTest, QueuedKeysReadBackAsTheProgramNamesThem) {
  const struct {
    pc::Key key;
    std::string text;
    int lastKey;
  } cases[] = {
      {{'a', 30}, "a", 'a'},
      {keys::kUp, std::string{'\0', 72}, 72},
      {keys::kCtrlBreak, std::string(2, '\0'), 0},
      {{0xE0, 72}, std::string{'\0', 72}, 72},  // grey Up of an enhanced keyboard
      {{0xE0, 0}, "\xe0", 0xE0},                // alpha typed on the keypad
      {{13, 0xE0}, "\r", 13},                   // keypad Enter
  };
  std::string queued;
  // All keys go into one string because each PutKeys call replaces what the buffer held.
  for (const auto& c : cases) queued += keys::KeyBytes({c.key});
  PutKeys(queued);
  for (const auto& c : cases) {
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyNoWait(), c.text);
    EXPECT_EQ(LastKey(), c.lastKey);
  }
  EXPECT_EQ(ReadKeyNoWait(), "");
  EXPECT_EQ(LastKey(), keys::kEnter.ch) << "nothing read leaves the last key";
}

TEST_F(KeyboardTest, PutKeysReplacesTheBufferWithAtMostFifteenWholeKeys) {
  // This key must be gone after PutKeys: of the twenty keys 'a' to 't' only 'a' to 'o' stay, and
  // 'a' is read first.
  pc.machine.keyboard.Push({'z', 44});
  std::string keys;
  for (int i = 0; i < 20; ++i)
    keys += pc::keys::KeyBytes({pc::keys::Queued(static_cast<std::uint8_t>('a' + i))});
  PutKeys(keys);
  EXPECT_EQ(pc.machine.keyboard.count(), 15);
  EXPECT_EQ(ReadKeyNoWait(), "a");
  PutKeys(pc::keys::KeyBytes({pc::keys::Typed('x')}) + "y");  // an odd byte at the end is no key
  EXPECT_EQ(ReadKeyNoWait(), "x");
  EXPECT_EQ(ReadKeyNoWait(), "");
}

// At namespace scope so that the hook, a lambda without captures, can count in it.
int g_idleCalls = 0;

TEST_F(KeyboardTest, IdleHookRunsOnEveryKeyboardTestUntilTheNextStart) {
  g_idleCalls = 0;
  SetIdleHook([] { ++g_idleCalls; });
  KeyWaiting();
  ReadKeyNoWait();
  MousePoll(0);
  EXPECT_EQ(g_idleCalls, 3);
  // Starting the toolkit again drops the hook, so the next KeyWaiting leaves the count at 3.
  ToolkitInit();
  KeyWaiting();
  EXPECT_EQ(g_idleCalls, 3);
}

// --- line editor ----------------------------------------------------------------------

struct EditCase {
  const char* what;
  // One character for each place, so its length is also the width of the field.
  std::string mask;
  std::string text;
  std::vector<pc::Key> script;
  // Padded with blanks to the length of the mask, as LineEdit leaves the text.
  std::string result;
  int lastKey;
};

// The default Enter ends the edit; a script without an ending key would make LineEdit throw
// host::ScriptEnded.
std::vector<pc::Key> Typed(std::string_view text, std::vector<pc::Key> after = {keys::kEnter}) {
  std::vector<pc::Key> out;
  for (const char c : text) out.push_back(keys::Typed(static_cast<std::uint8_t>(c)));
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

TEST_F(KeyboardTest, LineEditTakesWhatTheMaskAdmits) {
  // The editor starts in insert mode behind the text, and Ins switches to overwriting. In the case
  // with End and Backspace, ABCD becomes ABC, Home and Del leave BC, x is inserted for XBC, and
  // after Ins the y overwrites B for XYC. In a full field the cursor stays on the last place:
  // overwriting with a, b, c, d gives ABC and then ABD, while inserting is refused.
  const EditCase cases[] = {
      {"capitals", "LLLLLLLLL", "", Typed("ab\x84\x94\x81\x82\x86z "), "AB\x8e\x99\x9a\x90\x8fZ ",
       13},
      {"every printable byte", "LLLLL", "",
       Typed("\x7f\x01\xff"
             "1-\xe1\xfe"),
       "1-\xe1\xfe ", 13},
      {"digits only", "###", "", Typed("1a2b-3"), "123", 13},
      {"leading blanks dropped", "LLLLLL", "  AB", Typed(""), "AB    ", 13},
      {"typed blanks dropped", "LLLL", "", Typed("  x"), "X   ", 13},
      {"text cut to the field", "LL", "ABCD", Typed(""), "AB", 13},
      {"all blank", "LLL", "   ", Typed(""), "   ", 13},
      {"insert, full field refuses",
       "LLL",
       "ABC",
       {keys::kHome, keys::Typed('z'), keys::kEnter},
       "ABC",
       13},
      {"overwrite from the end",
       "LLL",
       "ABC",
       {keys::kIns, keys::Typed('z'), keys::kEnter},
       "ABZ",
       13},
      {"end, backspace, home, del",
       "LLLLLL",
       "ABCD",
       {keys::kEnd, keys::kBackspace, keys::kHome, keys::kDel, keys::Typed('x'), keys::kIns,
        keys::Typed('y'), keys::kEnter},
       "XYC   ",
       13},
      {"left and right stay in the text",
       "LLLLL",
       "AB",
       {keys::kRight, keys::Typed('c'), keys::kLeft, keys::kLeft, keys::kLeft, keys::kLeft,
        keys::Typed('d'), keys::kEnter},
       "DABC ",
       13},
      {"last place overwritten at the end",
       "LLL",
       "",
       {keys::kIns, keys::Typed('a'), keys::Typed('b'), keys::Typed('c'), keys::Typed('d'),
        keys::kEnter},
       "ABD",
       13},
      {"other keys ignored",
       "LLL",
       "A",
       {keys::kTab, keys::kShiftTab, keys::kCtrlBreak, keys::kAltX, keys::kCtrlPgDn, keys::kEsc},
       "A  ",
       27},
      {"ends on Up", "LL", "", {keys::kUp}, "  ", 72},
      {"ends on Down", "LL", "", {keys::kDown}, "  ", 80},
      {"ends on PgUp", "LL", "", {keys::kPgUp}, "  ", 73},
      {"ends on PgDn", "LL", "", {keys::kPgDn}, "  ", 81},
      {"ends on F1", "LL", "", {keys::F(1)}, "  ", 59},
      {"ends on F10", "LL", "", {keys::F(10)}, "  ", 68},
  };
  for (const EditCase& c : cases) {
    host::HeadlessPc run;
    ToolkitInit();
    for (const pc::Key key : c.script) run.host.Key(key);
    std::string text = c.text;
    LineEdit(4, 10, c.mask, text, 0x1B);
    EXPECT_EQ(text, c.result) << c.what;
    EXPECT_EQ(LastKey(), c.lastKey) << c.what;
    // Shows that no earlier key ended the edit, which matters for the ignored keys before Esc.
    EXPECT_TRUE(run.host.scriptDone()) << c.what;
    EXPECT_EQ(run.Text(4, 10, static_cast<int>(c.mask.size())), c.result) << c.what;
    EXPECT_EQ(run.Attr(4, 10), 0x1B) << c.what;
    EXPECT_FALSE(run.machine.video.cursorVisible()) << c.what;
  }
}

// A field opens with its text proposed: what is typed first replaces it, an editing key first
// keeps it to be edited, Ctrl+Y empties the field.
TEST_F(KeyboardTest, LineEditProposesTheTextItOpensWith) {
  // Ctrl with a letter gives the letter's place in the alphabet, 25 for Y.
  const pc::Key kCtrlY = keys::Typed(25);
  // The proposal stays replaceable until a key is accepted or edits: with "12" in a digit field,
  // 'a' is refused and '3' still replaces everything. A blank typed first clears the text although
  // it is itself dropped as a leading blank. Del and Ins change no character at the end of the
  // text, yet they count as editing, so x is then appended to ABC.
  const EditCase cases[] = {
      {"typed first replaces", "LLLLLLLL", "C:\\OLD\\", Typed("demo"), "DEMO    ", 13},
      {"replaced once, then appended", "LLLLLL", "ABC", Typed("xyz"), "XYZ   ", 13},
      {"a full field replaced", "LLL", "ABC", Typed("z"), "Z  ", 13},
      {"a blank first replaces too", "LLLLLL", "ABC", Typed(" x"), "X     ", 13},
      {"digits replace digits", "###", "7", Typed("12"), "12 ", 13},
      {"a refused key keeps the proposal", "###", "12", Typed("a3"), "3  ", 13},
      {"an ignored key keeps the proposal",
       "LLLLLL",
       "ABC",
       {keys::kTab, keys::Typed('x'), keys::kEnter},
       "X     ",
       13},
      {"nothing typed keeps it", "LLLLLL", "ABC", Typed(""), "ABC   ", 13},
      {"Backspace first edits it",
       "LLLLLL",
       "ABC",
       {keys::kBackspace, keys::Typed('x'), keys::kEnter},
       "ABX   ",
       13},
      {"Left first edits it",
       "LLLLLL",
       "ABC",
       {keys::kLeft, keys::Typed('x'), keys::kEnter},
       "ABXC  ",
       13},
      {"Right first edits it",
       "LLLLLL",
       "ABC",
       {keys::kRight, keys::Typed('x'), keys::kEnter},
       "ABCX  ",
       13},
      {"Home first edits it",
       "LLLLLL",
       "ABC",
       {keys::kHome, keys::Typed('x'), keys::kEnter},
       "XABC  ",
       13},
      {"End first edits it",
       "LLLLLL",
       "ABC",
       {keys::kEnd, keys::Typed('x'), keys::kEnter},
       "ABCX  ",
       13},
      {"Del first edits it",
       "LLLLLL",
       "ABC",
       {keys::kDel, keys::Typed('x'), keys::kEnter},
       "ABCX  ",
       13},
      {"Ins first edits it",
       "LLLLLL",
       "ABC",
       {keys::kIns, keys::Typed('x'), keys::kEnter},
       "ABCX  ",
       13},
      {"Ctrl+Y empties", "LLLLLL", "ABC", {kCtrlY, keys::kEnter}, "      ", 13},
      {"Ctrl+Y, then typed",
       "LLLLLL",
       "ABC",
       {kCtrlY, keys::Typed('x'), keys::Typed('y'), keys::kEnter},
       "XY    ",
       13},
      {"Ctrl+Y while editing",
       "LLLLLL",
       "ABC",
       {keys::kHome, keys::Typed('x'), kCtrlY, keys::Typed('q'), keys::kEnter},
       "Q     ",
       13},
      {"ESC after typing", "LLLLLL", "ABC", Typed("x", {keys::kEsc}), "X     ", 27},
  };
  for (const EditCase& c : cases) {
    host::HeadlessPc run;
    ToolkitInit();
    for (const pc::Key key : c.script) run.host.Key(key);
    std::string text = c.text;
    LineEdit(4, 10, c.mask, text, 0x1B);
    EXPECT_EQ(text, c.result) << c.what;
    EXPECT_EQ(LastKey(), c.lastKey) << c.what;
    EXPECT_TRUE(run.host.scriptDone()) << c.what;
  }
}

TEST_F(KeyboardTest, LineEditShowsTextAndCursorWhileItWaits) {
  std::string text = "XYZ";
  // The script is empty, so this throws at the first wait and leaves the screen as the user would
  // see it.
  EXPECT_THROW(LineEdit(7, 20, "LLLLLL", text, 0x1B), host::ScriptEnded);
  EXPECT_EQ(pc.Text(7, 19, 8), " XYZ    ");
  EXPECT_EQ(pc.Attr(7, 25), 0x1B);
  EXPECT_EQ(pc.Attr(7, 26), 7);
  const pc::Video& video = pc.machine.video;
  EXPECT_TRUE(video.cursorVisible());
  // The video counts from 0 and LineEdit from 1: row 7 is 6 here, and the place behind three
  // letters from column 20 is column 23, here 22.
  EXPECT_EQ(video.cursorRow(), 6);
  EXPECT_EQ(video.cursorCol(), 22) << "behind the proposed text";

  host::HeadlessPc typing;
  ToolkitInit();
  typing.host.Type("ab");
  EXPECT_THROW(LineEdit(7, 20, "LLLLLL", text, 0x1B), host::ScriptEnded);
  EXPECT_EQ(typing.Text(7, 19, 8), " AB     ");
  EXPECT_EQ(typing.machine.video.cursorCol(), 21);
  // Two waits bring 'a' and 'b', the third finds the script at its end.
  EXPECT_EQ(typing.host.waits(), 3) << "one wait per key, no spinning";
}

// --- several fields -------------------------------------------------------------------

class EditFieldsTest : public ToolkitTest {
 protected:
  // Field numbers start at 1. EditFields writes the field it ended in back to current and the
  // edited texts back to texts, so a second Run in one test must set texts again.
  void Run(int start = 1, LeadingBlanks leading = LeadingBlanks::kDrop) {
    current = start;
    EditFields(3, current, {5, 6, 7}, {10, 10, 10}, {"LLLL", "LLLL", "##"}, texts, 0x1B, 0x17,
               leading);
  }
  int current = 0;
  std::vector<std::string> texts{"A", "B", ""};
};

TEST_F(EditFieldsTest, KeysMoveBetweenFieldsWrappingAndOnlyEscEnds) {
  // The path from field 1: x, Enter to 2, y, Down to 3, Down wraps to 1, where z replaces X. Up
  // wraps to 3 for the 7, the two PgDn and two PgUp cancel out, and F1 leaves the field current
  // but proposes its text again, so 8 replaces 7.
  pc.host.Type("x").Key(keys::kEnter).Type("y").Key(keys::kDown).Key(keys::kDown);
  pc.host.Type("z").Key(keys::kUp).Type("7").Key(keys::kPgDn).Key(keys::kPgDn);
  pc.host.Key(keys::kPgUp).Key(keys::kPgUp).Key(keys::F(1)).Type("8").Key(keys::kEsc);
  Run();
  // Each field opens with its text proposed, so what is typed first replaces it.
  EXPECT_EQ(texts, (std::vector<std::string>{"Z   ", "Y   ", "8 "}));
  EXPECT_EQ(current, 3);
  EXPECT_EQ(LastKey(), keys::kEsc.ch);
  EXPECT_EQ(pc.Text(6, 10, 4), "Y   ");
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(pc.Attr(row, 10), 0x17) << "all resting again";
}

TEST_F(EditFieldsTest, AClickOnAFieldMovesThere) {
  // Column 11 is the last of the two-place field and 13 the last of a four-place one. The click at
  // column 40 hits no field and does not open the current one again, so r is appended to Q instead
  // of replacing it.
  pc.host.Click(7, 11).Type("5").Click(6, 13).Type("q").Click(6, 40).Type("r").Key(keys::kEsc);
  Run(1);
  EXPECT_EQ(texts, (std::vector<std::string>{"A   ", "QR  ", "5 "}));
  EXPECT_EQ(current, 2);
  EXPECT_FALSE(pc.machine.mouse.shown());
}

TEST_F(EditFieldsTest, AllFieldsShowAtOnceAndTheStartFieldIsClamped) {
  // Texts longer than their masks are cut when shown, to LONG and 12, even in a field that is
  // never entered.
  texts = {"LONGER", "B", "123"};
  pc.host.Key(keys::kEsc);
  Run(9);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(pc.Text(5, 10, 6), "LONG  ");
  EXPECT_EQ(pc.Text(7, 10, 3), "12 ");
}

TEST_F(EditFieldsTest, OnlyTheFieldBeingEditedShowsInItsColour) {
  pc.host.Key(keys::kDown);
  EXPECT_THROW(Run(), host::ScriptEnded);  // waiting in the second field
  for (int col = 10; col <= 13; ++col) {
    EXPECT_EQ(pc.Attr(5, col), 0x17) << col;
    EXPECT_EQ(pc.Attr(6, col), 0x1B) << col;
    // The third field is only two places wide, columns 10 and 11.
    if (col <= 11) {
      EXPECT_EQ(pc.Attr(7, col), 0x17) << col;
    }
  }
  EXPECT_EQ(pc.Attr(7, 12), 7) << "nothing beside the fields";
}

TEST_F(EditFieldsTest, FieldsThatKeepLeadingBlanksKeepTypedAndProposedOnes) {
  texts = {"A", " B", ""};
  pc.host.Type("  x").Key(keys::kEsc);
  Run(1, LeadingBlanks::kKeep);
  // Only the field that was edited is padded to its mask; the others come back as they were given.
  EXPECT_EQ(texts, (std::vector<std::string>{"  X ", " B", ""}));

  host::HeadlessPc again;
  ToolkitInit();
  texts = {"A", " B", ""};
  again.host.Key(keys::kDown).Key(keys::kEsc);
  Run(1, LeadingBlanks::kKeep);
  EXPECT_EQ(texts[1], " B  ") << "a proposed text keeps them too";
}

}  // namespace
