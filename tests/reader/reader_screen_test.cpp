// What the reader shows: its rows and colours, the lines as stored, the mouse, the help box,
// and the screen it leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/reader/reader_run.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/video.h"

using namespace zeb;

namespace {

using namespace pc::keys;

using Screen = std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols>;

Screen Capture(host::HeadlessPc& pc) {
  Screen cells{};
  for (int r = 0; r < pc::Video::kRows; ++r) {
    for (int c = 0; c < pc::Video::kCols; ++c) {
      cells[static_cast<std::size_t>(r * pc::Video::kCols + c)] = pc.machine.video.At(r, c);
    }
  }
  return cells;
}

TEST(ReaderScreen, TitleCounterPageAndKeyLineInTheirColours) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 5);
  EXPECT_FALSE(reader.OpenWithKeys({}));
  host::HeadlessPc& pc = reader.pc();

  EXPECT_EQ(pc.Text(1, 1, 30), " ANLEITUNG        HANDBUCH.TXT");
  for (const int col : {1, 30, 64}) EXPECT_EQ(pc.Attr(1, col), 0x1B) << col;
  EXPECT_EQ(pc.Text(1, 65, 15), "Satz: 0001/0005");
  for (int col = 65; col <= 79; ++col) EXPECT_EQ(pc.Attr(1, col), 0x1C) << col;

  EXPECT_EQ(reader.Trimmed(2), "Zeile 1");
  for (const int col : {1, 80}) {
    EXPECT_EQ(pc.Attr(2, col), 0x50);  // the cursor bar
    EXPECT_EQ(pc.Attr(3, col), 0x30);
    EXPECT_EQ(pc.Attr(24, col), 0x30);  // a blank row below the text
  }
  EXPECT_EQ(pc.machine.video.border(), 3);

  const std::string keyLine = reader.Row(25);
  EXPECT_EQ(keyLine.substr(0, 13), " [F1] Hilfe  ");
  EXPECT_EQ(pc.Attr(25, 1), 0x78);
  EXPECT_EQ(pc.Attr(25, 3), 0x7F);  // "F1" is marked as a hotkey
  EXPECT_EQ(pc.Attr(25, 6), 0x78);
}

TEST(ReaderScreen, MonochromeColours) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 5);
  EXPECT_FALSE(reader.OpenWithKeys({}, "/M"));
  EXPECT_EQ(reader.pc().Attr(2, 1), 0x70);
  EXPECT_EQ(reader.pc().Attr(3, 1), 0x07);
  EXPECT_EQ(reader.pc().Attr(1, 65), 0x7F);
}

TEST(ReaderScreen, LinesShowExpandedWithoutTheBlankedCharactersAndCutAt80) {
  ReaderRun reader;
  const std::string longLine = std::string(79, 'a') + "bc";
  reader.Write("HANDBUCH.TXT", std::string("A\x05-\r\n") + "\x02\x03x\r\n" + "x\xa9y\xaaz\r\n" +
                                   longLine + "\r\n" + "\x04\x09\r\n" + "\x02\x50=\r\n");
  EXPECT_FALSE(reader.OpenWithKeys({}));
  EXPECT_EQ(reader.Trimmed(2), "A-----");
  EXPECT_EQ(reader.Trimmed(3), "xxx");
  EXPECT_EQ(reader.Trimmed(4), "x y z");
  EXPECT_EQ(reader.Row(5), std::string(79, 'a') + "b");
  // A tab is a count like any other: four tab characters, not a jump.
  EXPECT_EQ(reader.Trimmed(6), "\x09\x09\x09\x09");
  EXPECT_EQ(reader.Row(7), std::string(80, '='));
}

// A click on a text row puts the bar there, on the cursor row it does nothing, and on the
// title and key lines only the buttons count.
TEST(ReaderScreen, ClicksOnTextRowsAndKeyLineButtons) {
  struct Case {
    std::vector<std::pair<int, int>> clicks;
    int cursorRow;
    std::int64_t current;
  };
  const Case cases[] = {
      {{{10, 5}}, 10, 9}, {{{10, 5}, {10, 40}}, 10, 9}, {{{2, 5}}, 2, 1},
      {{{1, 5}}, 2, 1},   {{{25, 79}}, 2, 1},           {{{20, 5}}, 20, 19},  // below the last line
  };
  for (const Case& c : cases) {
    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", 12);
    EXPECT_FALSE(reader.Open([&c](host::HeadlessHost& h) {
      for (const auto& [row, col] : c.clicks) h.Click(row, col);
    }));
    EXPECT_EQ(S.CursorRow, c.cursorRow) << c.clicks.back().first;
    EXPECT_EQ(S.CurrentLine, c.current) << c.clicks.back().first;
    EXPECT_EQ(reader.pc().Attr(c.cursorRow, 1), 0x50);
  }

  // After a page down the line under the click counts from the top line.
  ReaderRun paged;
  paged.Numbered("HANDBUCH.TXT", 100);
  EXPECT_FALSE(paged.Open([](host::HeadlessHost& h) { h.Key(kPgDn).Click(5, 1); }));
  EXPECT_EQ(S.CurrentLine, 5 + 23 - 2);
}

TEST(ReaderScreen, HelpOpensByKeyAndByItsButtonAndLeavesThePageAsItWas) {
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "click on [F1]" : "F1");
    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", 30);
    EXPECT_FALSE(reader.Open([click](host::HeadlessHost& h) {
      if (click)
        h.Click(25, 3);
      else
        h.Key(F(1));
    }));
    EXPECT_NE(reader.Row(2).find("DER DATEI-LESER"), std::string::npos) << reader.pc().Dump();

    // Closed again, the page is back and the mouse works on it.
    ReaderRun after;
    after.Numbered("HANDBUCH.TXT", 30);
    EXPECT_FALSE(after.Open([](host::HeadlessHost& h) { h.Key(F(1)).Key(kEsc).Click(7, 3); }));
    EXPECT_EQ(after.Trimmed(2), "Zeile 1");
    EXPECT_EQ(S.CursorRow, 7);
  }
}

// Leaving the reader brings back the pull-down exactly as a reader that never opened leaves
// it, and leaving that brings back the screen as the menu alone leaves it.
TEST(ReaderScreen, EscRestoresTheScreenBeneath) {
  ReaderRun missing;  // no HANDBUCH.TXT: the menu opens again at once
  EXPECT_FALSE(missing.OpenWithKeys({}));
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  const Screen withPullDown = Capture(missing.pc());

  ReaderRun read;
  read.Numbered("HANDBUCH.TXT", 40);
  EXPECT_FALSE(read.OpenWithKeys({kPgDn, kDown, kEsc}));
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
  EXPECT_TRUE(Capture(read.pc()) == withPullDown) << read.pc().Dump();

  // The bar as the information menu leaves it, with no document read.
  ProgramRun start;
  start.NotFirstStart().Script([](host::HeadlessHost& h) { h.Keys({Typed('P'), kEsc}); });
  EXPECT_FALSE(start.Start());
  const Screen barScreen = Capture(start.pc());

  ReaderRun back;
  back.Numbered("HANDBUCH.TXT", 40);
  EXPECT_FALSE(back.OpenWithKeys({kDown, kEsc, kEsc}));
  EXPECT_EQ(S.ReaderLines.Count(), 0);
  EXPECT_TRUE(Capture(back.pc()) == barScreen) << back.pc().Dump();
}

// The delivered data file marks a first start, which opens the manual by itself.
TEST(ReaderScreen, TheFirstStartOpensTheManual) {
  ProgramRun run;
  std::ofstream(run.dir() / "HANDBUCH.TXT", std::ios::binary) << "Willkommen\r\n";
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.pc().Text(1, 1, 10), " ANLEITUNG");
  EXPECT_EQ(run.pc().Text(2, 1, 10), "Willkommen");
}

}  // namespace
