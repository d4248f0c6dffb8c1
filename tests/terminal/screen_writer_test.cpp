/*
 * Checks the escape sequences that a ScreenWriter sends by feeding them to a vt::Model, a terminal
 * in memory, and comparing its cells and cursor with the frame they were rendered from. A writer
 * remembers the frame it sent last, so a test keeps one writer and one model together and feeds
 * each rendered string in order; a string left out would leave the two apart. The scrolling tests
 * draw into a PC's video memory, take frames from it, and compare the result with that of a second
 * writer that has sent nothing yet. Where cost matters, the bytes themselves are checked too, by
 * exact text, length or final letters.
 */
#include "zebmenu/host/terminal/internal/screen_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/terminal/pc_colours.h"
#include "tests/terminal/vt_model.h"
#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace {

using host::term::ColourDepth;
using host::term::Frame;
using host::term::RowMoves;
using host::term::ScreenWriter;

// A way to move rows that is added to RowMoves has to be added here and in NameOf as well, or the
// scrolling tests pass without trying it.
constexpr RowMoves kEveryRowMoves[] = {RowMoves::RegionByCount, RowMoves::Region,
                                       RowMoves::InsertDelete, RowMoves::Redraw};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// RowMoves grows. The return after it covers a value outside the enumerators.
const char* NameOf(RowMoves moves) {
  switch (moves) {
    case RowMoves::RegionByCount:
      return "a region scrolled by a count";
    case RowMoves::Region:
      return "a region scrolled by line feeds";
    case RowMoves::InsertDelete:
      return "lines deleted and inserted";
    case RowMoves::Redraw:
      return "no way to move rows";
  }
  return "";
}

// The PC's own row count and the terminal's size are set apart from each other, so a test can make
// the screen larger or smaller than the terminal. Attribute 0x07 is light grey on black.
Frame Blank(int rows = 25, int termRows = 25, int termCols = 80) {
  Frame frame;
  frame.rows = rows;
  frame.termRows = termRows;
  frame.termCols = termCols;
  frame.cells.fill(pc::Cell{' ', 0x07});
  return frame;
}

// Codes 0 and 255 are expected as a plain space; in code page 437 the latter is a no-break space,
// which would compare unequal to the blank that is sent.
char32_t GlyphOf(std::uint8_t ch) {
  return ch == 0 || ch == 255 ? U' ' : pc::Cp437ToUnicode(ch);
}

// Every cell of the PC screen that fits shows with its glyph and colours.
void ExpectShows(const vt::Model& model, const Frame& frame, ColourDepth depth) {
  // An ASSERT in a helper returns from the helper only; the calling test goes on with its next
  // statement.
  ASSERT_TRUE(model.errors().empty()) << model.errors().front();
  // Both sizes are cut to what the PC screen and the terminal share, so a cell outside either is
  // never read.
  const int rows = std::min(frame.rows, model.rows());
  const int cols = std::min(80, model.cols());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const pc::Cell cell = frame.at(r, c);
      const vt::Cell& shown = model.at(r, c);
      const auto style = pcfacts::LookOf(cell.attr, frame.mono, frame.blinking);
      ASSERT_EQ(shown.ch, GlyphOf(cell.ch)) << "row " << r << " col " << c;
      // With eight colours the upper half of the sixteen foregrounds shows as bold: 14 is expected
      // as colour 6 with bold. A background has no such way out and loses its bright bit, so 9 is
      // expected as 1.
      if (depth == ColourDepth::Eight) {
        ASSERT_EQ(shown.fg, style.fg & 7) << r << "," << c;
        ASSERT_EQ(shown.bold, style.fg >= 8) << r << "," << c;
        ASSERT_EQ(shown.bg, style.bg & 7) << r << "," << c;
      } else {
        ASSERT_EQ(shown.fg, style.fg) << r << "," << c;
        ASSERT_EQ(shown.bg, style.bg) << r << "," << c;
      }
      ASSERT_EQ(shown.underline, style.underline);
    }
  }
}

TEST(ScreenWriter, EveryByteAndAttributeShowsAsItsGlyphAndColoursAtEveryDepth) {
  for (const ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Palette256,
                                  ColourDepth::TrueColour}) {
    Frame frame = Blank(50, 50, 80);
    // The 4000 cells go through all 256 characters more than fifteen times. As 7 is odd, i * 7
    // also reaches all 256 attributes; cell 300 gets character 44 and attribute 2100 % 256 = 52.
    for (int i = 0; i < 50 * 80; ++i) {
      frame.cells[i] =
          pc::Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i * 7) % 256)};
    }
    ScreenWriter writer(depth);
    vt::Model model(50, 80);
    model.Feed(writer.Render(frame));
    ExpectShows(model, frame, depth);
  }
}

TEST(ScreenWriter, VideoMemoryBytesNeverReachTheTerminalRaw) {
  Frame frame = Blank();
  // The 256 codes fill rows 0 to 2 and the first 16 columns of row 3, all in one attribute.
  for (int i = 0; i < 256; ++i)
    frame.at(i / 80, i % 80) = pc::Cell{static_cast<std::uint8_t>(i), 7};
  ScreenWriter writer(ColourDepth::Palette256);
  const std::string out = writer.Render(frame);
  // Outside the writer's own escape sequences there is no control byte at all.
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Glyphs go out as UTF-8 with bytes from 0x80 up. Where char is signed these would be negative
    // and count as below 0x20, hence the cast.
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) {
      // If ESC were the last byte, out[i + 1] would be the string's terminating null, which may be
      // read and fails the check. Only the ESC is skipped; the bracket and parameters go through
      // the test below like other bytes.
      ASSERT_EQ(out[i + 1], '[');
      continue;
    }
    EXPECT_FALSE((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F)
        << "byte " << int(b) << " at " << i;
  }
  EXPECT_EQ(host::GlyphUtf8(0), " ");
  EXPECT_EQ(host::GlyphUtf8(255), " ");
  // As raw bytes, 0x0D would return the carriage, 0x1B would start an escape sequence and 0x7F is
  // DEL, so these codes must come out as their code page 437 pictures.
  EXPECT_EQ(host::GlyphUtf8(0x0D), "\xe2\x99\xaa");  // ♪
  EXPECT_EQ(host::GlyphUtf8(0x1B), "\xe2\x86\x90");  // ←
  EXPECT_EQ(host::GlyphUtf8(0x7F), "\xe2\x8c\x82");  // ⌂
}

TEST(ScreenWriter, OneChangedCellCostsOneMoveOneColourAndItsGlyph) {
  Frame frame = Blank();
  ScreenWriter writer(ColourDepth::Palette256);
  // The first call sends the full screen and makes it the state that later calls are compared
  // with; the same frame again then costs nothing.
  writer.Render(frame);
  EXPECT_EQ(writer.Render(frame), "");
  frame.at(2, 4) = pc::Cell{'A', 0x1E};
  // Positions in the sequence count from one, so row 2, column 4 becomes 3;5. Attribute 0x1E is
  // foreground 14 on background 1, sent here as palette entries 227 and 19 in a single sequence.
  EXPECT_EQ(writer.Render(frame), "\x1b[3;5H\x1b[38;5;227;48;5;19mA");
  // The cell next to it in the same colours needs no move and no colour; a gap in other
  // colours is stepped over.
  frame.at(2, 5) = pc::Cell{'B', 0x1E};
  // After the B the cursor stands in column 6, so reaching column 8 takes a move of two to the
  // right.
  frame.at(2, 8) = pc::Cell{'z', 0x1E};
  EXPECT_EQ(writer.Render(frame), "B\x1b[2Cz");
  // An unchanged cell in the colours already set is sent again: shorter than a move.
  frame.at(2, 7) = pc::Cell{'C', 0x1E};
  // The last z left the cursor in column 9, so column 7 needs a new position, sent as 3;8. The z
  // in between costs one byte, while a step over it, ESC [ C, costs three.
  frame.at(2, 9) = pc::Cell{'D', 0x1E};
  EXPECT_EQ(writer.Render(frame), "\x1b[3;8HCzD");
}

TEST(ScreenWriter, RandomChangesKeepTheTerminalEqualToTheScreen) {
  // A fixed seed gives the same sequence on each run, so a failing step can be reproduced.
  std::mt19937 random(4711);
  for (const bool erases : {false, true})
    for (const ColourDepth depth : {ColourDepth::Eight, ColourDepth::Palette256}) {
      Frame frame = Blank();
      ScreenWriter writer(depth, erases);
      // One model lives through all 300 steps. A cell the writer wrongly takes for unchanged stays
      // wrong there and is found by the comparison that follows.
      vt::Model model(25, 80);
      model.Feed(writer.Render(frame));
      for (int step = 0; step < 300; ++step) {
        // Zero changes are possible too; such a step can differ from the one before in the cursor
        // alone.
        const int changes = static_cast<int>(random() % 40);
        for (int k = 0; k < changes; ++k) {
          const int row = static_cast<int>(random() % 25);
          const int col = static_cast<int>(random() % 80);
          const int run = 1 + static_cast<int>(random() % 12);
          // About three quarters of the runs share one attribute, so that neighbouring changes
          // often need no new colour; the rest take any of the 256.
          const auto attr = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : 0x1E);
          // A run stops at the right edge: from column 75 with length 12 it fills columns 75 to 79
          // and does not go on in the next row.
          for (int c = col; c < std::min(80, col + run); ++c) {
            // Blanks often, so that rows end in runs of them.
            const auto ch = static_cast<std::uint8_t>(random() % 3 == 0 ? ' ' : random());
            frame.at(row, c) = pc::Cell{ch, attr};
          }
        }
        frame.cursorVisible = random() % 3 == 0;
        frame.cursorRow = static_cast<int>(random() % 25);
        frame.cursorCol = static_cast<int>(random() % 80);
        model.Feed(writer.Render(frame));
        ExpectShows(model, frame, depth);
        ASSERT_EQ(model.cursorShown(), frame.cursorVisible) << "step " << step;
        // The position counts only while the cursor shows; a hidden one may stand wherever the
        // last output left it.
        if (frame.cursorVisible) {
          ASSERT_EQ(model.cursorRow(), frame.cursorRow);
          ASSERT_EQ(model.cursorCol(), frame.cursorCol);
        }
      }
    }
}

TEST(ScreenWriter, ASmallTerminalShowsWhatFitsAndTheHint) {
  struct Case {
    int rows, termRows, termCols;
    int shownRows;  // PC rows that show; the hint stands on the row after them
  };
  // The hint needs a row of its own, so shownRows is the smaller of rows and termRows - 1: 25 rows
  // in 24 show 23, 25 in 40 show all 25, and 43 in a single row show none.
  for (const Case c : {Case{25, 24, 80, 23},
                       {25, 25, 60, 24},
                       {50, 30, 100, 29},
                       {25, 40, 70, 25},
                       {43, 1, 80, 0}}) {
    Frame frame = Blank(c.rows, c.termRows, c.termCols);
    // Each row carries its letter in column 0, so a row shown in the wrong place is noticed. After
    // Z the letters start again: row 26 is A.
    for (int r = 0; r < c.rows; ++r)
      frame.at(r, 0) = pc::Cell{static_cast<std::uint8_t>('A' + r % 26), 0x1E};
    ScreenWriter writer(ColourDepth::Palette256);
    vt::Model model(c.termRows, c.termCols);
    model.Feed(writer.Render(frame));
    ASSERT_TRUE(model.errors().empty()) << model.errors().front();
    for (int r = 0; r < c.shownRows; ++r) {
      EXPECT_EQ(model.at(r, 0).ch, static_cast<char32_t>('A' + r % 26)) << r;
    }
    const std::string hint = model.RowText(c.shownRows);
    const std::string expected = host::term::SizeHint(c.rows, c.termRows, c.termCols);
    // Only the start of the row is compared; what follows the hint is left open.
    EXPECT_EQ(hint.substr(0, expected.size()), expected) << c.termRows << "x" << c.termCols;
    // An empty hint would match any row in the comparison above, so the expected text itself must
    // name the size needed.
    EXPECT_NE(expected.find("80 x " + std::to_string(c.rows)), std::string::npos);
  }
}

TEST(ScreenWriter, TheSizeHintIsNeverCutShortAndNamesTheWayBackTo25Lines) {
  // The literal is split before "ern" because a hexadecimal escape takes in every hex digit after
  // it: written in one piece, the e would become part of \x9f.
  const std::string sentence =
      "Bitte das Fenster auf mindestens 80 x 25 Zeichen vergr\xc3\xb6\xc3\x9f"
      "ern";
  const std::string fifty =
      "Bitte das Fenster auf mindestens 80 x 50 Zeichen vergr\xc3\xb6\xc3\x9f"
      "ern oder mit /25 starten";
  struct Case {
    int rows, termRows, cols;
    std::string hint;
  };
  // Widths count characters, not UTF-8 bytes: the sentence takes 59 columns though it has 61
  // bytes, so it fits at 59 and gives way to a shorter form at 58. With the /25 advice the forms
  // take 80, 48 and 16 columns, and "80 x 50" takes 7. Below that the hint is empty rather than
  // cut. The advice appears only where the terminal has too few rows for a mode of more than 25
  // lines.
  for (const Case& c : {Case{25, 24, 80, sentence},
                        {25, 24, 59, sentence},
                        {25, 24, 58, "Mindestens 80 x 25 Zeichen"},
                        {25, 6, 6, ""},
                        {50, 24, 80, fifty},
                        {50, 24, 79, "Mindestens 80 x 50 Zeichen, oder mit /25 starten"},
                        {50, 24, 47, "80 x 50 oder /25"},
                        {50, 24, 15, "80 x 50"},
                        {43, 42, 16, "80 x 43 oder /25"},
                        // Rows enough, columns too few: the switch would not help.
                        {50, 50, 79,
                         "Bitte das Fenster auf mindestens 80 x 50 Zeichen "
                         "vergr\xc3\xb6\xc3\x9f"
                         "ern"},
                        {50, 60, 26, "Mindestens 80 x 50 Zeichen"},
                        {50, 50, 7, "80 x 50"}}) {
    EXPECT_EQ(host::term::SizeHint(c.rows, c.termRows, c.cols), c.hint)
        << c.rows << " in " << c.termRows << " x " << c.cols;
  }
}

TEST(ScreenWriter, ALargerTerminalShowsTheScreenTopLeftAndNothingElse) {
  Frame frame = Blank(25, 40, 120);
  frame.cells.fill(pc::Cell{'#', 0x1E});
  ScreenWriter writer(ColourDepth::Palette256);
  vt::Model model(40, 120);
  model.Feed(writer.Render(frame));
  ExpectShows(model, frame, ColourDepth::Palette256);
  // Row 25 and column 80 are the first ones outside the PC screen, where a write one too far would
  // land.
  EXPECT_FALSE(model.at(25, 0).written);
  EXPECT_FALSE(model.at(0, 80).written);
  EXPECT_EQ(model.at(30, 100).bg, -1);
}

TEST(ScreenWriter, ResizeLineModeAndInvalidateRepaintEverything) {
  Frame frame = Blank();
  frame.at(0, 0) = pc::Cell{'X', 0x1E};
  ScreenWriter writer(ColourDepth::Palette256);
  writer.Render(frame);
  writer.Invalidate();
  // ESC [2J clears the whole display and serves as the sign of a full repaint. The frame has not
  // changed, so without Invalidate the writer would send nothing.
  EXPECT_NE(writer.Render(frame).find("\x1b[2J"), std::string::npos);
  frame.termRows = 50;
  EXPECT_NE(writer.Render(frame).find("\x1b[2J"), std::string::npos);
  frame.rows = 50;
  // This model has seen none of the earlier output, so it can match the frame only if the change
  // of line mode sends every row again.
  vt::Model model(50, 80);
  model.Feed(writer.Render(frame));
  ExpectShows(model, frame, ColourDepth::Palette256);
  EXPECT_EQ(writer.Render(frame), "");
}

constexpr std::uint8_t kText = 0x1E;  // yellow on blue

// Line n of a text file as the file reader shows it: its own words and length, some words
// highlighted.
void DrawLine(pc::Video& video, int row, int n) {
  // The words are bytes of code page 437, as video memory holds them; \x81 is ü.
  static constexpr std::string_view kWords[] = {
      "Die",    "Farben", "der",      "Men\x81s",   "und",    "Fenster",  "lassen",   "sich",
      "f\x81r", "jedes",  "Programm", "einstellen", "Rahmen", "Schatten", "Vorschau", "Zeile"};
  const int length = 30 + (n * 17) % 48;
  int col = 0;
  // Starting at word n makes neighbouring lines begin differently, so a row moved to the wrong
  // place does not pass for its neighbour.
  for (int w = n; col < length; ++w) {
    const std::string_view word = kWords[w % 16];
    const std::uint8_t attr = w % 7 == 0 ? 0x1F : kText;
    for (const char ch : word) video.Put(row, col++, pc::Cell{static_cast<std::uint8_t>(ch), attr});
    video.Put(row, col++, pc::Cell{' ', kText});
  }
  // The blanks overwrite whatever the row held before, and give it the trailing run that an erase
  // to the line's end can replace.
  for (; col < pc::Video::kCols; ++col) video.Put(row, col, pc::Cell{' ', kText});
}

// A page of the reader: a title row, the text rows, a status row.
void DrawPage(pc::Video& video) {
  const int rows = video.rowsShown();
  for (int col = 0; col < pc::Video::kCols; ++col) {
    video.Put(0, col,
              pc::Cell{static_cast<std::uint8_t>(col < 12 ? "HANDBUCH.TXT"[col] : ' '), 0x70});
    video.Put(rows - 1, col, pc::Cell{static_cast<std::uint8_t>(col % 10 + '0'), 0x30});
  }
  for (int row = 1; row < rows - 1; ++row) DrawLine(video, row, row);
}

// The reader's Down and Up by lines: the text rows scroll, the lines that come in are drawn.
void Down(pc::Video& video, int lines, int n) {
  // Row 0 is the title and the last row the status line, so the text ends at rowsShown() - 2, row
  // 23 of 25. Down by 3 then draws lines n, n + 1 and n + 2 in rows 21, 22 and 23.
  const int bottom = video.rowsShown() - 2;
  video.ScrollUp(1, 0, bottom, 79, lines, kText);
  for (int i = 0; i < lines; ++i) DrawLine(video, bottom - lines + 1 + i, n + i);
}

void Up(pc::Video& video, int lines, int n) {
  // The rows come in at the top here, so line n stands in row 1 and the following ones below it.
  video.ScrollDown(1, 0, video.rowsShown() - 2, 79, lines, kText);
  for (int i = 0; i < lines; ++i) DrawLine(video, 1 + i, n + i);
}

// The terminal looks exactly as a plain repaint would leave it, cursor included.
void ExpectSameScreen(const vt::Model& shown, const vt::Model& repainted) {
  ASSERT_TRUE(shown.errors().empty()) << shown.errors().front();
  // The whole terminal is compared, not just the PC's 80 columns, so a scroll or an erase that
  // disturbs the area beside or below the screen is found as well.
  for (int r = 0; r < shown.rows(); ++r) {
    for (int c = 0; c < shown.cols(); ++c) {
      const vt::Cell& a = shown.at(r, c);
      const vt::Cell& b = repainted.at(r, c);
      ASSERT_TRUE(a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold &&
                  a.underline == b.underline)
          << "row " << r << " col " << c << "\n  shown:     " << shown.RowText(r)
          << "\n  repainted: " << repainted.RowText(r);
    }
  }
  ASSERT_EQ(shown.cursorShown(), repainted.cursorShown());
  if (shown.cursorShown()) {
    ASSERT_EQ(shown.cursorRow(), repainted.cursorRow());
    ASSERT_EQ(shown.cursorCol(), repainted.cursorCol());
  }
}

TEST(ScreenWriter, ScrolledRowsMoveOnTheTerminalAndShowExactlyWhatARepaintWould) {
  using Step = std::function<void(pc::Video&, int n)>;
  struct Case {
    const char* what;
    Step step;
    // True means that a scroll has to be used whenever the writer has a way to move rows; false
    // means that without erasing in colour it must not be.
    bool regionScroll;  // the terminal's scroll region moves the rows
    pc::Adapter adapter = pc::Adapter::Vga;
    int lineMode = 25;
    int termRows = 25;
    int termCols = 80;
    bool pointerAndCursor = false;
  };
  const Step down1 = [](pc::Video& v, int n) { Down(v, 1, n); };
  const Case cases[] = {
      {"down by 1", down1, true},
      {"down by 3", [](pc::Video& v, int n) { Down(v, 3, n); }, true},
      {"up by 1", [](pc::Video& v, int n) { Up(v, 1, n); }, true},
      {"up by 3", [](pc::Video& v, int n) { Up(v, 3, n); }, true},
      {"two steps in one frame",
       [](pc::Video& v, int n) {
         // The writer sees only the result of both steps, a shift by two rows with two new lines
         // at the bottom.
         Down(v, 1, n);
         Down(v, 1, n + 1);
       },
       true},
      {"other writes in the rows before and after",
       [](pc::Video& v, int n) {
         // This cell is written before the scroll and travels with its row from 5 to 4; the one
         // written afterwards stays in row 9. The title row lies outside the scrolled rows.
         v.Put(5, 7, pc::Cell{'#', 0x4F});
         Down(v, 1, n);
         v.Put(9, 79, pc::Cell{'*', 0x2A});
         v.Put(0, 3, pc::Cell{static_cast<std::uint8_t>('a' + n % 26), 0x70});
       },
       true},
      {"the row below the scrolled ones changed too",
       [](pc::Video& v, int n) {
         Down(v, 1, n);
         for (int col = 0; col < 80; ++col) {
           v.Put(v.rowsShown() - 1, col, pc::Cell{static_cast<std::uint8_t>('a' + n % 26), 0x30});
         }
       },
       true},
      {"mixed directions",
       [](pc::Video& v, int n) {
         // The two scrolls cancel out: rows 2 to 23 end up where they began and only row 1 holds a
         // new line, so moving rows would gain nothing.
         Down(v, 1, n);
         Up(v, 1, n + 1);
       },
       false},
      {"part of the width",
       [](pc::Video& v, int n) {
         // Only columns 10 to 40 scroll. A region given by its top and bottom rows moves whole
         // lines and would take the text on both sides along.
         v.ScrollUp(3, 10, 15, 40, 1, 0x70);
         v.Put(15, 12, pc::Cell{static_cast<std::uint8_t>('a' + n % 26), 0x70});
       },
       false},
      {"scrolled, then the whole page drawn anew",
       [](pc::Video& v, int n) {
         // Every text row is replaced after the scroll, so none of the moved content is left to
         // save.
         Down(v, 1, n);
         for (int row = 1; row < v.rowsShown() - 1; ++row) DrawLine(v, row, n + 3 * row);
       },
       false},
      {"the pointer and the cursor in the rows", down1, true, pc::Adapter::Vga, 25, 25, 80, true},
      {"a taller and wider terminal", down1, true, pc::Adapter::Vga, 25, 40, 120, true},
      {"43 rows", down1, true, pc::Adapter::Ega, 43, 43, 80},
      {"50 rows on a wider terminal", down1, true, pc::Adapter::Vga, 50, 52, 100},
      {"monochrome", down1, true, pc::Adapter::Mda},
      {"a terminal too small for the screen", down1, false, pc::Adapter::Vga, 25, 24, 80},
  };
  for (const RowMoves moves : kEveryRowMoves)
    for (const bool erases : {false, true})
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what + std::string(erases ? ", erasing in colour" : "") + ", " +
                     NameOf(moves));
        pc::MachineConfig config;
        config.adapter = c.adapter;
        host::HeadlessPc pc(config);
        pc::Video& video = pc.machine.video;
        // The line mode has to be set before the page is drawn, since DrawPage places the status
        // row by rowsShown().
        video.SetLineMode(c.lineMode);
        DrawPage(video);
        // The pointer and the cursor keep their places on the screen while the text moves beneath
        // them, so a moved row must not carry their traces with it.
        if (c.pointerAndCursor) {
          pc.machine.mouse.Show();
          pc.machine.mouse.HostMoveToCell(10, 5);
          video.SetCursor(12, 30, true);
        }
        const host::term::Size size{c.termRows, c.termCols};
        ScreenWriter writer(ColourDepth::Palette256, erases, moves);
        vt::Model model(c.termRows, c.termCols);
        // The first frame is a full page; its size is the measure for the scrolled frames below.
        const std::string page = writer.Render(host::term::NextFrame(pc.machine, size));
        model.Feed(page);
        const bool moved = c.regionScroll && moves != RowMoves::Redraw;
        for (int frame = 0; frame < 3; ++frame) {
          // The line numbers 100, 110 and 120 lie beyond those on the first page and leave room
          // for the up to three lines a step brings in, so no new line repeats an earlier one.
          c.step(video, 100 + 10 * frame);
          const std::string sent = writer.Render(host::term::NextFrame(pc.machine, size));
          // The model's count keeps growing, so it is read before the bytes are fed and compared
          // with its value afterwards.
          const int movesBefore = model.rowMoves();
          model.Feed(sent);
          // A new writer has no earlier frame to build on and draws everything, which gives a
          // reference that does not depend on moving rows.
          ScreenWriter fresh(ColourDepth::Palette256);
          vt::Model repainted(c.termRows, c.termCols);
          repainted.Feed(fresh.Render(host::term::FrameOf(pc.machine, size)));
          ExpectSameScreen(model, repainted);
          // Where a row's blanks cost an erase only, a scroll can pay where it would not
          // otherwise; it is the shorter either way.
          if (c.regionScroll || !erases) {
            EXPECT_EQ(model.rowMoves() > movesBefore, moved) << "frame " << frame;
          }
          // A scroll by a few lines costs about those lines, not a page.
          if (moved) {
            EXPECT_LE(sent.size() * 5, page.size()) << "frame " << frame;
          }
        }
      }
}

// Whether bytes set a scroll region (CSI top;bottom r).
bool SetsRegion(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    // At least one digit or semicolon must come before the r: ESC [2;24r counts, while a bare ESC
    // [r, which resets the region to the full screen, does not.
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && end > at + 2 && bytes[end] == 'r') return true;
  }
  return false;
}

// The reader's cursor bar on the last text row, one line down and again: the rows scroll, the
// row the bar left and the row it comes to change colour, the counter changes a digit. The
// region set for the first scroll stays for the next, which scrolls by a count alone. A
// terminal that erases in colour gets the rows' trailing blanks as one erase to the line's end,
// or none where the row came in as blanks of the colours it ends in.
TEST(ScreenWriter, OneLineDownWithTheBarAtTheBottomCostsTheChangedTextOnly) {
  constexpr std::uint8_t kBar = 0x50;
  const auto line = [](pc::Video& video, int row, int n, std::uint8_t attr) {
    const std::string text = "   " + std::to_string(n) + "  Die Schalter der Befehlszeile";
    for (int col = 0; col < pc::Video::kCols; ++col) {
      const char ch =
          col < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(col)] : ' ';
      video.Put(row, col, pc::Cell{static_cast<std::uint8_t>(ch), attr});
    }
  };
  for (const RowMoves moves : kEveryRowMoves)
    for (const bool erases : {false, true}) {
      SCOPED_TRACE(std::string(NameOf(moves)) + (erases ? ", erasing in colour" : ""));
      host::HeadlessPc pc;
      pc::Video& video = pc.machine.video;
      DrawPage(video);
      for (int row = 1; row <= 23; ++row) line(video, row, row, 0x30);
      line(video, 23, 23, kBar);
      const host::term::Size size{25, 80};
      ScreenWriter writer(ColourDepth::Palette256, erases, moves);
      vt::Model model(25, 80);
      model.Feed(writer.Render(host::term::NextFrame(pc.machine, size)));
      for (int n = 24; n <= 25; ++n) {
        line(video, 23, n - 1, 0x30);
        video.ScrollUp(1, 0, 23, 79, 1, 0x30);
        line(video, 22, n - 1, 0x30);
        line(video, 23, n, kBar);
        video.Put(0, 73, pc::Cell{static_cast<std::uint8_t>('0' + n % 10), 0x1C});
        const std::string sent = writer.Render(host::term::NextFrame(pc.machine, size));
        model.Feed(sent);
        vt::Model repainted(25, 80);
        ScreenWriter fresh(ColourDepth::Palette256);
        repainted.Feed(fresh.Render(host::term::FrameOf(pc.machine, size)));
        ExpectSameScreen(model, repainted);
        if (moves == RowMoves::Region || moves == RowMoves::RegionByCount) {
          EXPECT_EQ(SetsRegion(sent), n == 24) << "line " << n;
        }
        if (moves == RowMoves::RegionByCount && n == 25) {
          // Searching backwards from position 0 can match only at the very start. ESC [S without a
          // number scrolls by one line.
          EXPECT_EQ(sent.rfind("\x1b[S", 0), 0U) << "the scroll first, by a count alone";
        }
        // Without a way to move rows the changed cells are drawn again, whatever they cost.
        // The row the bar left ends in one erase to the line's end; the row it came to came
        // in as blanks of the bar's colours, which the last frame left the pen in.
        if (erases && moves != RowMoves::Redraw) {
          EXPECT_LE(sent.size(), 200U);
          // X ends the sequence that erases a number of characters, K the one that erases to the
          // line's end. Counting bare letters works because the changed text holds neither
          // capital.
          EXPECT_EQ(std::count(sent.begin(), sent.end(), 'X'), 0) << "line " << n;
          EXPECT_EQ(std::count(sent.begin(), sent.end(), 'K'), n == 24 ? 2 : 1) << "line " << n;
        }
      }
    }
}

}  // namespace
