#include "zebmenu/host/terminal/internal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace std::string_view_literals;
using host::InputEvent;
using host::MouseReport;
using host::term::InputDecoder;
using pc::Key;
using Action = MouseReport::Action;

// Everything the bytes mean once nothing more comes.
std::vector<InputEvent> Decode(std::string_view bytes, bool byteByByte = false) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  if (byteByByte) {
    // The view covers a loop variable that is gone after this pass, so bytes of an unfinished
    // sequence have to survive inside the decoder from one Feed to the next.
    for (const char c : bytes) decoder.Feed(std::string_view(&c, 1), events);
  } else {
    decoder.Feed(bytes, events);
  }
  decoder.Flush(events);
  // Flush has to settle whatever was pending, either as keys or by dropping it.
  EXPECT_FALSE(decoder.holding());
  return events;
}

std::vector<Key> KeysOf(const std::vector<InputEvent>& events) {
  std::vector<Key> keys;
  for (const InputEvent& e : events) {
    // A mismatch is recorded but does not stop the loop, so a stray mouse event also adds an entry
    // and usually shows up as a wrong key count too.
    EXPECT_EQ(e.kind, InputEvent::Kind::Key);
    keys.push_back(e.key);
  }
  return keys;
}

std::string Show(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, 0xC3 would be negative and print as ffffffc3, cut short by the small
    // buffer. As unsigned it gives \xc3, four characters and the terminating zero.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// The bytes are a std::string so that a case can hold a NUL, built by length; a plain literal
// would end at it.
struct KeyCase {
  std::string bytes;
  std::vector<Key> keys;
};

void ExpectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    for (const bool byteByByte : {false, true}) {
      const std::vector<Key> keys = KeysOf(Decode(c.bytes, byteByByte));
      // The sizes must agree before c.keys is indexed below. A failure here leaves ExpectKeys, so
      // the remaining cases of that table are not run.
      ASSERT_EQ(keys.size(), c.keys.size()) << Show(c.bytes) << (byteByByte ? " byte by byte" : "");
      for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].ch, c.keys[i].ch) << Show(c.bytes) << " key " << i;
        EXPECT_EQ(keys[i].scan, c.keys[i].scan) << Show(c.bytes) << " key " << i;
      }
    }
  }
}

// A key without a character: ch is 0 and the scan code alone tells which key it was, as the PC
// BIOS reports function keys and Alt combinations.
constexpr Key X(std::uint8_t scan) {
  return Key{0, scan};
}

// The scan code is that of the US key, so '1' and '!' share 2. Characters outside ASCII carry
// their code page byte and scan code 0. A broken UTF-8 start costs only itself: in the last case
// the y after 0xC3 is still typed.
TEST(InputDecoder, TypedCharactersGetTheirUsKeys) {
  ExpectKeys({
      {"a", {{'a', 30}}},
      {"A", {{'A', 30}}},
      {"1", {{'1', 2}}},
      {"!", {{'!', 2}}},
      {" ", {{' ', 57}}},
      {"\xc3\xa4", {{0x84, 0}}},  // ä
      {"\xc3\x96", {{0x99, 0}}},  // Ö
      {"\xc3\x9f", {{0xE1, 0}}},  // ß
      {"\xc2\xa7", {}},           // § is byte 21, a control code on the PC: no key
      {"\xe2\x82\xac", {}},       // € has no byte in the code page
      {"\xe2\x98\xba", {}},       // ☺ is the glyph of byte 1: no key either
      {"\xff\xc3", {}},           // broken UTF-8 is dropped
      {"x\xc3y", {{'x', 45}, {'y', 21}}},
  });
}

TEST(InputDecoder, ControlKeys) {
  ExpectKeys({
      {"\r", {pc::keys::kEnter}},
      {"\n", {pc::keys::kEnter}},
      {"\x7f", {pc::keys::kBackspace}},
      {"\x08", {pc::keys::kBackspace}},
      {"\t", {pc::keys::kTab}},
      {"\x03", {pc::keys::kCtrlBreak}},
      {"\x01", {{1, 30}}},
      {std::string(1, '\0'), {X(3)}},
      {"\x1b", {pc::keys::kEsc}},
  });
}

// One key has several spellings: a letter after ESC [ or ESC O, or a number closed by a tilde,
// where 1 and 7 both mean Home and 4 and 8 both mean End.
TEST(InputDecoder, CursorAndEditKeysInEveryTerminalsForm) {
  ExpectKeys({
      {"\x1b[A", {pc::keys::kUp}},       {"\x1bOA", {pc::keys::kUp}},
      {"\x1b[B", {pc::keys::kDown}},     {"\x1bOB", {pc::keys::kDown}},
      {"\x1b[C", {pc::keys::kRight}},    {"\x1b[D", {pc::keys::kLeft}},
      {"\x1b[H", {pc::keys::kHome}},     {"\x1bOH", {pc::keys::kHome}},
      {"\x1b[1~", {pc::keys::kHome}},    {"\x1b[7~", {pc::keys::kHome}},
      {"\x1b[F", {pc::keys::kEnd}},      {"\x1bOF", {pc::keys::kEnd}},
      {"\x1b[4~", {pc::keys::kEnd}},     {"\x1b[8~", {pc::keys::kEnd}},
      {"\x1b[2~", {pc::keys::kIns}},     {"\x1b[3~", {pc::keys::kDel}},
      {"\x1b[5~", {pc::keys::kPgUp}},    {"\x1b[6~", {pc::keys::kPgDn}},
      {"\x1b[Z", {pc::keys::kShiftTab}},
  });
}

// The numbers have gaps, so they cannot be turned into keys by one subtraction: 15 is F5 but 17 is
// F6, and 21 is F10 but 23 is F11. In the form with two brackets the second one is not the final
// byte; the letter after it is.
TEST(InputDecoder, FunctionKeys) {
  ExpectKeys({
      {"\x1bOP", {pc::keys::F(1)}},
      {"\x1b[11~", {pc::keys::F(1)}},
      {"\x1b[[A", {pc::keys::F(1)}},
      {"\x1bOQ", {pc::keys::F(2)}},
      {"\x1b[[C", {pc::keys::F(3)}},
      {"\x1bOS", {pc::keys::F(4)}},
      {"\x1b[14~", {pc::keys::F(4)}},
      {"\x1b[15~", {pc::keys::F(5)}},
      {"\x1b[[E", {pc::keys::F(5)}},
      {"\x1b[17~", {pc::keys::F(6)}},
      {"\x1b[21~", {pc::keys::F(10)}},
      {"\x1b[23~", {X(133)}},
      {"\x1b[24~", {X(134)}},
  });
}

// The xterm modifier is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl, 2 Shift and 3 Alt. In 15;5
// the key is F5 with Ctrl; Ctrl+F1 is scan code 94, which makes F5 98. rxvt instead changes the
// final byte: ^ for Ctrl, $ for Shift.
TEST(InputDecoder, ModifiedKeysXtermAndRxvtStyle) {
  ExpectKeys({
      {"\x1b[5;5~", {pc::keys::kCtrlPgUp}},
      {"\x1b[6;5~", {pc::keys::kCtrlPgDn}},
      {"\x1b[5^", {pc::keys::kCtrlPgUp}},
      {"\x1b[6^", {pc::keys::kCtrlPgDn}},
      {"\x1b[1;5A", {X(141)}},        // Ctrl+Up
      {"\x1bOd", {X(115)}},           // rxvt Ctrl+Left
      {"\x1b[a", {pc::keys::kUp}},    // rxvt Shift+Up: Shift adds nothing
      {"\x1b[1;2P", {X(84)}},         // Shift+F1
      {"\x1b[1;3S", {X(107)}},        // Alt+F4
      {"\x1b[15;5~", {X(98)}},        // Ctrl+F5
      {"\x1b[28~", {X(88)}},          // Shift+F5 on the Linux console
      {"\x1b[7^", {X(119)}},          // rxvt Ctrl+Home
      {"\x1b[3$", {pc::keys::kDel}},  // rxvt Shift+Del
      {"\x1b[1;5H", {X(119)}},
      {"\x1b[1;2D", {pc::keys::kLeft}},
  });
}

// A literal is split where a hex digit follows the ESC, since the compiler would otherwise read it
// as part of the \x escape. A character with no Alt code, such as ä, leaves the ESC as a key of
// its own, and so does a second ESC.
TEST(InputDecoder, AltIsAnEscapePrefix) {
  ExpectKeys({
      {"\x1bx", {pc::keys::kAltX}},
      {"\x1bX", {pc::keys::kAltX}},
      {"\x1b"
       "a",
       {X(30)}},
      {"\x1b"
       "1",
       {X(120)}},
      {"\x1b"
       "0",
       {X(129)}},
      {"\x1b-", {X(130)}},
      {"\x1b=", {X(131)}},
      {"\x1b\x7f", {X(14)}},
      {"\x1b\r", {X(28)}},
      {"\x1b\x1b", {pc::keys::kEsc, pc::keys::kEsc}},
      {"\x1b\x1b[A", {pc::keys::kEsc, pc::keys::kUp}},
      {"\x1b\xc3\xa4", {pc::keys::kEsc, {0x84, 0}}},
      {"\x1b[", {X(26)}},  // nothing followed in time: Alt+[
      {"\x1bO", {X(24)}},
  });
}

// In these cases the final byte less 0x40 is the character: p (0x70) gives 0, k (0x6B) gives + and
// M (0x4D) gives carriage return. The scan codes are those of the main keyboard, 11 for 0.
TEST(InputDecoder, KeypadInApplicationMode) {
  ExpectKeys({
      {"\x1bOM", {pc::keys::kEnter}},
      {"\x1bOp", {{'0', 11}}},
      {"\x1bOy", {{'9', 10}}},
      {"\x1bOk", {{'+', 13}}},
      {"\x1bOj", {{'*', 9}}},
  });
}

// If the rest of an unknown sequence were typed, a terminal's reply would reach the program as
// keystrokes. An unfinished one with parameters also yields nothing at the Flush, unlike a bare
// ESC [, which becomes Alt+[.
TEST(InputDecoder, UnknownSequencesAreDroppedWholeNeverTyped) {
  ExpectKeys({
      {"\x1b[?1;2c", {}},  // a device attributes reply
      {"\x1b[>0;276;0c", {}},
      {"\x1b[99~", {}},
      {"\x1b[27;5;9~", {}},  // modifyOtherKeys
      {"\x1b[I", {}},        // focus
      {"\x1b[1:5A", {}},
      {"\x1b[1 q", {}},  // intermediate byte
      {"\x1bO5Z", {}},
      {"\x1b[[Z", {}},
      {"x\x1b[99~y", {{'x', 45}, {'y', 21}}},
      {"\x1b[12\x03", {pc::keys::kCtrlBreak}},  // cut by a control byte: that byte counts
      {"\x1b[1;5", {}},                         // never finished
      {"\x1b[<0;3", {}},
  });
}

// Parameter bytes are 0x30 to 0x3F and intermediate ones 0x20 to 0x2F, so the minus sign is
// intermediate and a digit after it breaks the order. Dropping must still run on to the final
// byte, or the rest would be typed.
TEST(InputDecoder, DamagedSequencesAreDroppedUpToTheirFinalByte) {
  // Grows to exactly 200 bytes, 4 and then 98 pairs. Far too many numbers for a report, yet still
  // short enough to be dropped whole, so the decoder's length limit has to lie above this.
  std::string longReport = "\x1b[<0";
  while (longReport.size() < 200) longReport += ";5";
  longReport += "Mx";
  ExpectKeys({
      {"\x1b[<0;-5;-5M", {}},  // a parameter byte after an intermediate one
      {"\x1b[-1A", {}},
      {"\x1b[1 2A", {}},
      {"\x1b[<0;-5;-5Mx\x1b[A", {{'x', 45}, pc::keys::kUp}},
      {"\x1b[<;5;3M", {}},  // SGR reports with a number missing or a cell outside the screen
      {"\x1b[<0;;3M", {}},
      {"\x1b[<0;5;M", {}},
      {"\x1b[<0;0;3M", {}},
      {"\x1b[<0;5;0m", {}},
      {"\x1b[<0;5M", {}},
      {"\x1b[<0;5;3;1M", {}},
      {"\x1b[<0;5;3~", {}},
      {"\x1b[1;5;5A", {}},  // more numbers than a key has
      {"\x1bO1;5;5P", {}},
      {"\x1b[?2026;2$y", {}},  // a reply whose '$' is no rxvt Shift key
      {longReport, {{'x', 45}}},
      // A control byte cuts a sequence off and counts itself.
      {"\x1b[<0;5\x1b[A", {pc::keys::kUp}},
      {"\x1b[-1\x03", {pc::keys::kCtrlBreak}},
      {"\x1b[M \x03", {pc::keys::kCtrlBreak}},
      {"\x1b[[\x1bx", {pc::keys::kAltX}},
      {"\x1b[1\xc3\xa4", {{0x84, 0}}},
  });
}

TEST(InputDecoder, ASequenceThatNeverEndsDoesNotSwallowWhatFollows) {
  // Nothing but parameter bytes and no pause to end them: past any real sequence's length
  // they are keys again, in one read or one byte at a time alike.
  const std::string endless = "\x1b[" + std::string(1000, '1');
  std::vector<std::vector<Key>> keys;
  for (const bool byteByByte : {false, true}) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    if (byteByByte) {
      for (const char c : endless) decoder.Feed(std::string_view(&c, 1), events);
    } else {
      decoder.Feed(endless, events);
    }
    // There is no Flush before this, so the keys counted came out of Feed alone.
    keys.push_back(KeysOf(events));
  }
  // Some of the 1000 digits may be lost with the abandoned sequence, but fewer than half.
  EXPECT_GT(keys[0].size(), 500u);
  EXPECT_EQ(keys[0], keys[1]);
  for (const Key key : keys[0]) EXPECT_EQ(key, (Key{'1', 2}));
}

// Pieces fed one after the other with a pause between them, when nothing more came in time.
std::vector<Key> KeysWithPauses(const std::vector<std::string>& pieces) {
  // One decoder serves all pieces, so an open paste could carry over from one to the next; the
  // Flush after each piece is what ends it.
  InputDecoder decoder;
  std::vector<InputEvent> events;
  for (const std::string& piece : pieces) {
    decoder.Feed(piece, events);
    decoder.Flush(events);
  }
  return KeysOf(events);
}

// Inside a paste ESC and 0x03 give no key, so Alt+X or Ctrl+Break in the result proves that the
// paste is over. In the two huge cases no pause comes before the ESC, so length alone must end it,
// and an end marker arriving afterwards yields no key.
TEST(InputDecoder, APasteWhoseEndNeverComesEndsAtAPauseOrAfterAFewKilobytes) {
  struct Case {
    std::vector<std::string> pieces;
    std::vector<Key> keys;
  };
  const std::string huge(5000, 'a');
  // All 5000 letters are expected, so none may be lost where the paste is cut off.
  std::vector<Key> hugeThenAltX(huge.size(), Key{'a', 30});
  hugeThenAltX.push_back(pc::keys::kAltX);
  const std::vector<Case> cases = {
      {{"\x1b[200~ab", "\x1bx"}, {{'a', 30}, {'b', 48}, pc::keys::kAltX}},
      {{"\x1b[200~", "\x03"}, {pc::keys::kCtrlBreak}},
      {{"\x1b[200~a\x1b", "\x1b"}, {{'a', 30}, pc::keys::kEsc}},
      {{"\x1b[200~" + huge + "\x1bx"}, hugeThenAltX},
      {{"\x1b[200~" + huge + "\x1b[201~\x1bx"}, hugeThenAltX},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysWithPauses(c.pieces), c.keys) << Show(c.pieces[0]);
  // Byte by byte, the paste is cut off just the same.
  const std::string paste = "\x1b[200~" + huge + "\x1bx";
  EXPECT_EQ(KeysOf(Decode(paste, true)), hugeThenAltX);
}

TEST(InputDecoder, SeveralKeysInOneRead) {
  ExpectKeys({
      {"ab\x1b[Bc", {{'a', 30}, {'b', 48}, pc::keys::kDown, {'c', 46}}},
      {"\x1b[A\x1b[A\x1bOP\r", {pc::keys::kUp, pc::keys::kUp, pc::keys::F(1), pc::keys::kEnter}},
  });
}

// Nothing is flushed here, so holding() alone shows that bytes are waiting for more.
TEST(InputDecoder, AStartedSequenceIsHeldUntilItEnds) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed("\x1b[1;", events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.holding());
  // This read completes Ctrl+Up and also begins another sequence, so one event comes out while the
  // decoder still holds a byte.
  decoder.Feed("5A\x1b", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, X(141));
  EXPECT_TRUE(decoder.holding());  // the ESC may start the next one
  decoder.Feed("[6;5~", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].key, pc::keys::kCtrlPgDn);
  EXPECT_FALSE(decoder.holding());
  // Half of a two-byte character is held in the same way as an unfinished sequence.
  decoder.Feed("\xc3", events);
  EXPECT_TRUE(decoder.holding());
  decoder.Feed("\xbc", events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].key, (Key{0x81, 0}));  // ü
}

// A line end is one Enter, whether \r\n or \n. ESC and 0x03 are dropped, so a pasted cursor
// sequence leaves just [ and A as typed characters; after the end marker the same bytes are the Up
// key again.
TEST(InputDecoder, PastedTextIsTypedNotReadAsKeys) {
  ExpectKeys({
      {"\x1b[200~Ab\r\nc\x1b[201~", {{'A', 30}, {'b', 48}, pc::keys::kEnter, {'c', 46}}},
      {"\x1b[200~x\ny\x1b[201~", {{'x', 45}, pc::keys::kEnter, {'y', 21}}},
      {"\x1b[200~\x1b[A\x03\xc3\xa4\t\x1b[201~\x1b[A",
       {{'[', 26}, {'A', 30}, {0x84, 0}, pc::keys::kTab, pc::keys::kUp}},
  });
}

// Ctrl+Z is the terminal's suspend character, not a key: in raw mode it comes as a byte, and
// only that byte, typed, stops the program; pasted it is dropped like any control byte.
TEST(InputDecoder, CtrlZAloneIsASuspendAndNeverAKey) {
  const InputEvent suspend{InputEvent::Kind::Suspend, {}, {}};
  const InputEvent a{InputEvent::Kind::Key, {'a', 30}, {}};
  const InputEvent esc{InputEvent::Kind::Key, pc::keys::kEsc, {}};
  struct Case {
    std::string_view bytes;
    std::vector<InputEvent> events;
  };
  for (const Case& c : {Case{"\x1a", {suspend}},
                        {"a\x1a", {a, suspend}},
                        {"\x1b\x1a", {esc, suspend}},
                        {"\x1b[1\x1a", {suspend}},
                        {"\x1b[200~a\x1a\x1b[201~", {a}}}) {
    EXPECT_EQ(Decode(c.bytes), c.events) << Show(c.bytes);
    EXPECT_EQ(Decode(c.bytes, true), c.events) << Show(c.bytes) << " byte by byte";
  }
}

// The report holds row, then column, from 0, while the terminal sends column, then row, from 1:
// 5;3 becomes row 2, column 4.
struct MouseCase {
  std::string_view bytes;
  MouseReport report;
};

// In the button number the low two bits are the button, 16 is Ctrl, 32 motion and 64 the wheel: 80
// is the wheel with Ctrl, 35 motion with no button.
TEST(InputDecoder, MouseReportsSgrX10AndUrxvt) {
  // The oldest form adds 32 to each of three bytes: % is 37, so column 5, and 0xFF gives 223, so
  // cell 222. Its release code 3 does not name the button, hence AllUp. The urxvt form adds 32 to
  // the button alone. An oversized column is capped at 9999.
  const std::vector<MouseCase> cases = {
      {"\x1b[<0;5;3M", {Action::LeftDown, 2, 4}},
      {"\x1b[<0;5;3m", {Action::LeftUp, 2, 4}},
      {"\x1b[<2;1;1M", {Action::RightDown, 0, 0}},
      {"\x1b[<2;1;1m", {Action::RightUp, 0, 0}},
      {"\x1b[<35;80;25M", {Action::Move, 24, 79}},   // motion without a button
      {"\x1b[<32;10;10M", {Action::Move, 9, 9}},     // drag
      {"\x1b[<64;3;3M", {Action::WheelUp, 2, 2}},    // the wheel turned away from the user
      {"\x1b[<65;3;3M", {Action::WheelDown, 2, 2}},  // and towards
      {"\x1b[<80;3;3M", {Action::WheelUp, 2, 2}},    // with Ctrl held
      {"\x1b[<66;3;3M", {Action::Move, 2, 2}},       // tilted sideways
      {"\x1b[<67;3;3M", {Action::Move, 2, 2}},
      {"\x1b[<64;3;3m", {Action::Move, 2, 2}},   // no notch in a release
      {"\x1b[<96;3;3M", {Action::Move, 2, 2}},   // motion with the wheel
      {"\x1b[<128;3;3M", {Action::Move, 2, 2}},  // buttons 8 and beyond
      {"\x1b[M`%#", {Action::WheelUp, 2, 4}},    // the same in the oldest form
      {"\x1b[Ma%#", {Action::WheelDown, 2, 4}},
      {"\x1b[<1;3;3M", {Action::Move, 2, 2}},       // middle button
      {"\x1b[<16;3;3M", {Action::LeftDown, 2, 2}},  // Ctrl+click is a click
      {"\x1b[<0;99999999;5M", {Action::LeftDown, 4, 9999}},
      {"\x1b[M %#", {Action::LeftDown, 2, 4}},
      {"\x1b[M\"!!", {Action::RightDown, 0, 0}},
      {"\x1b[M#%#", {Action::AllUp, 2, 4}},
      {"\x1b[MC%#", {Action::Move, 2, 4}},
      {"\x1b[M \xff\xff", {Action::LeftDown, 222, 222}},
      {"\x1b[32;5;3M", {Action::LeftDown, 2, 4}},
  };
  for (const MouseCase& c : cases) {
    for (const bool byteByByte : {false, true}) {
      const auto events = Decode(c.bytes, byteByByte);
      ASSERT_EQ(events.size(), 1u) << Show(c.bytes);
      EXPECT_EQ(events[0].kind, InputEvent::Kind::Mouse) << Show(c.bytes);
      EXPECT_EQ(events[0].mouse, c.report) << Show(c.bytes);
    }
  }
  // Keys and reports keep their order.
  const auto mixed = Decode("a\x1b[<0;2;2Mb");
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[1].kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(mixed[2].key, (Key{'b', 48}));
}

TEST(InputDecoder, AnyBytesAtAllDecodeWithoutHarm) {
  // The seed is fixed and the generator's output is set by the standard, so a failing run repeats
  // exactly.
  std::mt19937 random(99);
  // Random bytes would seldom form a sequence, so these fragments can join into cursor keys, mouse
  // reports and paste markers. The NUL needs the sv suffix, as a plain literal would give an empty
  // view.
  const std::string_view pieces[] = {"\x1b", "[",   "O",   "<", ";",    "1",    "5", "~", "M",
                                     "\xc3", "200", "201", "A", "\x7f", "\0"sv, "^", "$"};
  for (int run = 0; run < 2000; ++run) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    for (int k = 0; k < 30; ++k) {
      std::string chunk;
      // Zero to five parts, so Feed also gets empty chunks.
      for (int n = static_cast<int>(random() % 6); n > 0; --n) {
        chunk += random() % 4 == 0 ? std::string(1, static_cast<char>(random()))
                                   : std::string(pieces[random() % std::size(pieces)]);
      }
      decoder.Feed(chunk, events);
    }
    decoder.Flush(events);
    ASSERT_FALSE(decoder.holding());
  }
}

}  // namespace
