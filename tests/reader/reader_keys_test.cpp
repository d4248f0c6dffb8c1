// Where the cursor bar, the current line and the top line end up after keys, on documents
// shorter than, as long as and longer than a page, in 25 and 50 rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/reader/reader_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace pc::keys;

std::vector<pc::Key> Times(int n, pc::Key key) {
  return std::vector<pc::Key>(static_cast<std::size_t>(n), key);
}

std::vector<pc::Key> Then(std::vector<pc::Key> first, const std::vector<pc::Key>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct Case {
  int lines;
  int rows;
  std::vector<pc::Key> keys;
  int cursorRow;
  std::int64_t current, top;
};

TEST(ReaderKeys, MoveTheBarAndThePageByTheirArithmetic) {
  const Case cases[] = {
      // Nothing to show: the bar still walks over the blank rows.
      {0, 25, {}, 2, 1, 1},
      {0, 25, {kDown}, 3, 2, 1},
      {0, 25, {kEnd}, 24, 23, 1},
      {0, 25, {kEnd, kDown}, 24, 23, 1},
      {0, 25, {kUp}, 2, 1, 1},
      {0, 25, {kPgDn, kCtrlPgDn}, 2, 1, 1},
      {1, 25, {kDown, kDown}, 4, 3, 1},
      // A document that fits on the page: PgDn and Ctrl+PgDn do nothing.
      {22, 25, {kCtrlPgDn}, 2, 1, 1},
      {23, 25, {kPgDn}, 2, 1, 1},
      {23, 25, {kEnd, kDown}, 24, 23, 1},
      // One line more than a page.
      {24, 25, {kCtrlPgDn}, 24, 24, 2},
      {24, 25, {kPgDn}, 2, 2, 2},
      {24, 25, {kPgDn, kPgDn}, 2, 2, 2},  // a step of 0
      {24, 25, {kEnd, kDown}, 24, 24, 2},
      {24, 25, {kEnd, kDown, kDown}, 24, 24, 2},
      {24, 25, {kEnd, kDown, kUp, kHome, kUp}, 2, 1, 1},
      // Long documents.
      {1000, 25, {kPgDn}, 2, 23, 23},
      {1000, 25, {kDown, kPgDn, kPgDn}, 3, 46, 45},
      {1000, 25, {kCtrlPgDn}, 24, 1000, 978},
      {1000, 25, {kCtrlPgDn, kPgUp}, 24, 978, 956},
      {1000, 25, {kCtrlPgDn, kPgDn}, 24, 1000, 978},
      {1000, 25, {kCtrlPgDn, kDown}, 24, 1000, 978},
      {1000, 25, {kCtrlPgDn, kHome}, 2, 978, 978},
      {1000, 25, {kPgUp}, 2, 1, 1},
      {1000, 25, {kDown, kPgUp}, 3, 2, 1},
      {1000, 25, {kPgDn, kDown, kPgUp}, 3, 2, 1},
      {1000, 25, {kPgDn, kPgDn, kPgUp}, 2, 23, 23},
      {1000, 25, {kEnd, kHome}, 2, 1, 1},
      {1000, 25, Times(30, kDown), 24, 31, 9},
      {1000, 25, Then(Times(30, kDown), Times(25, kUp)), 2, 6, 6},
      {1000, 25, Then(Times(30, kDown), {kCtrlPgUp}), 2, 1, 1},
      {1000, 25, Then(Times(30, kDown), {kEnd}), 24, 31, 9},
      // 50 rows: a page of 48 lines, a step of 47.
      {1000, 50, {kPgDn}, 2, 48, 48},
      {1000, 50, {kCtrlPgDn}, 49, 1000, 953},
      {1000, 50, {kEnd}, 49, 48, 1},
      {48, 50, {kCtrlPgDn}, 2, 1, 1},
      {49, 50, {kCtrlPgDn}, 49, 49, 2},
      {49, 50, {kPgDn}, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(c.rows) + " rows, " +
                 std::to_string(c.keys.size()) + " keys");
    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", c.lines);
    EXPECT_FALSE(reader.OpenWithKeys(c.keys, c.rows == 50 ? "/50" : ""));
    EXPECT_EQ(S.CursorRow, c.cursorRow);
    EXPECT_EQ(S.CurrentLine, c.current);
    EXPECT_EQ(S.TopLine, c.top);

    char counter[32];
    std::snprintf(counter, sizeof counter, "Satz: %04d/%04d", static_cast<int>(c.current), c.lines);
    EXPECT_EQ(reader.pc().Text(1, 65, 15), counter);
    // The page shows the lines from the top line on, the bar on the cursor row.
    const std::string topText = c.top <= c.lines ? "Zeile " + std::to_string(c.top) : "";
    EXPECT_EQ(reader.Trimmed(2), topText);
    const std::int64_t last = c.top + c.rows - 3;
    EXPECT_EQ(reader.Trimmed(c.rows - 1), last <= c.lines ? "Zeile " + std::to_string(last) : "");
    EXPECT_EQ(reader.pc().Attr(c.cursorRow, 1), 0x50);
    EXPECT_EQ(reader.pc().Attr(c.cursorRow == 2 ? 3 : 2, 80), 0x30);
  }
}

// The wheel scrolls three lines a notch, as terminals scroll; the bar moves as with Down and
// Up.
TEST(ReaderKeys, TheWheelMovesThreeLinesANotch) {
  struct WheelCase {
    std::vector<int> notches;
    int cursorRow;
    std::int64_t current, top;
  };
  const WheelCase cases[] = {
      {{1}, 5, 4, 1},
      {{2, -1}, 5, 4, 1},
      {{-1}, 2, 1, 1},
      {{10}, 24, 31, 9},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.notches.size()) + " turns, first " +
                 std::to_string(c.notches[0]));
    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", 1000);
    EXPECT_FALSE(reader.Open([&c](host::HeadlessHost& h) {
      for (const int n : c.notches) h.Wheel(n);
    }));
    EXPECT_EQ(S.CursorRow, c.cursorRow);
    EXPECT_EQ(S.CurrentLine, c.current);
    EXPECT_EQ(S.TopLine, c.top);
    EXPECT_TRUE(reader.pc().host.beeps().empty());
  }
}

// Line numbers go beyond 16 bits; the counter shows the last four digits of each number.
TEST(ReaderKeys, ALongDocumentOpensWholeAndCountsInFourDigits) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 70123);
  EXPECT_FALSE(reader.OpenWithKeys({kCtrlPgDn, kUp}));
  EXPECT_EQ(S.CurrentLine, 70122);
  EXPECT_EQ(reader.pc().Text(1, 65, 15), "Satz: 0122/0123");
  EXPECT_EQ(reader.Trimmed(24), "Zeile 70123");
  EXPECT_EQ(reader.Trimmed(23), "Zeile 70122");
}

}  // namespace
