// F4: the question, then every line as 80 characters and a line end, a form feed and a line
// end; where the print went, or why it failed, is said, and the reader goes on working.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "state/program_state.h"
#include "tests/reader/reader_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace pc::keys;

std::string Printed(const std::string& line) {
  std::string out = line.substr(0, 80);
  out.resize(80, ' ');
  return out + "\r\n";
}

// The reader's key line, and the line a print into a file leaves over it.
const std::string kKeyLine = " [F1] Hilfe   [F4] Drucken";
const std::string kPrintedInto = " gedruckt in LPT1.PRN";

// The whole screen, for finding a box's lines in it.
bool Shows(ReaderRun& reader, const std::string& cp437) {
  for (int row = 1; row <= 25; ++row) {
    if (reader.Row(row).find(cp437) != std::string::npos) return true;
  }
  return false;
}

TEST(Printing, AsksThenPrintsEveryLineEightyWide) {
  const std::string longLine(90, 'L');
  struct Case {
    std::string document;
    std::string question;
    pc::Key answer;
    std::string printed;
  };
  const Case cases[] = {
      {"eins\r\nA\x05-\r\n" + longLine +
           "\r\n\x81"
           "ber\r\n",
       "DATEI MIT 4 ZEILEN WIRKLICH DRUCKEN ?", Typed('j'),
       Printed("eins") + Printed("A-----") + Printed(longLine) +
           Printed("\x81"
                   "ber") +
           "\f\r\n"},
      {"", "DATEI MIT 0 ZEILEN WIRKLICH DRUCKEN ?", Typed('J'), "\f\r\n"},
      {"eins\r\n", "DATEI MIT 1 ZEILEN WIRKLICH DRUCKEN ?", Typed('n'), ""},
      {"eins\r\n", "DATEI MIT 1 ZEILEN WIRKLICH DRUCKEN ?", kEsc, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    ReaderRun asked;
    asked.Write("HANDBUCH.TXT", c.document);
    EXPECT_FALSE(asked.OpenWithKeys({F(4)}));
    EXPECT_NE(asked.pc().Dump().find(c.question), std::string::npos) << asked.pc().Dump();

    ReaderRun reader;
    reader.Write("HANDBUCH.TXT", c.document);
    EXPECT_FALSE(reader.OpenWithKeys({F(4), c.answer}));
    EXPECT_EQ(reader.pc().host.printed(), c.printed);
    EXPECT_EQ(reader.Trimmed(2), c.document.empty() ? "" : "eins");  // the page is back
    // Only a print says where it went.
    EXPECT_EQ(reader.Trimmed(25).starts_with(c.printed.empty() ? kKeyLine : kPrintedInto), true)
        << reader.pc().Dump();
  }
}

// The line that names the printer file stays until the next key, whatever that key is: a
// click on a key button it hides does not press that button.
TEST(Printing, WhereAPrintWentShowsUntilTheNextKey) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 30);
  EXPECT_FALSE(reader.OpenWithKeys({F(4), Typed('J')}));
  EXPECT_EQ(reader.Trimmed(25), kPrintedInto);
  EXPECT_EQ(reader.pc().Attr(25, 2), 0x70);
  EXPECT_EQ(reader.pc().Attr(25, 80), 0x70);

  ReaderRun clicked;
  clicked.Numbered("HANDBUCH.TXT", 30);
  EXPECT_FALSE(clicked.Open([](host::HeadlessHost& h) {
    h.Keys({F(4), Typed('J')});
    h.Click(25, 3);  // where [F1] stands under the notice
  }));
  EXPECT_TRUE(clicked.Trimmed(25).starts_with(kKeyLine)) << clicked.pc().Dump();
  EXPECT_FALSE(Shows(clicked, "DER DATEI-LESER")) << "the help did not open";

  ReaderRun moved;
  moved.Numbered("HANDBUCH.TXT", 30);
  EXPECT_FALSE(moved.OpenWithKeys({F(4), Typed('J'), kDown, F(1)}));
  EXPECT_EQ(S.CurrentLine, 2) << "the key after the print acts as always";
  EXPECT_TRUE(Shows(moved, "DER DATEI-LESER")) << "and the buttons are there again";

  ReaderRun device;
  device.Numbered("HANDBUCH.TXT", 30);
  EXPECT_FALSE(device.Open([](host::HeadlessHost& h) {
    h.NamePrinter("lp0", false);
    h.Keys({F(4), Typed('J')});
  }));
  EXPECT_TRUE(device.Trimmed(25).starts_with(kKeyLine)) << "a device is no file to name";
}

// A print that did not happen opens the warning box with the printer's name and the reason;
// once it is closed the reader goes on, and nothing says the print went anywhere.
TEST(Printing, APrintThatFailedSaysWhy) {
  struct Case {
    std::function<void(host::HeadlessHost&)> printer;
    std::string line;
    std::size_t printed;
  };
  const Case cases[] = {
      {[](host::HeadlessHost& h) { h.LimitPrinter(1000); },
       "Nicht gedruckt: [LPT1.PRN] liegt auf vollem Datentr\x84ger.", 1000},
      // Nothing taken for 10 seconds: the printer has timed out.
      {[](host::HeadlessHost& h) { h.StallPrinter(500); },
       "Nicht gedruckt: [LPT1.PRN] nimmt nichts mehr an.", 500},
      {[](host::HeadlessHost& h) {
         h.NamePrinter("lp -d b\xc3\xbcro", false);
         h.FailPrinterAtEnd(pc::PrinterFault::CommandFailed, 3);
       },
       "Nicht gedruckt: [lp -d b\x81ro] endete mit Status 3.", 5000 * 82 + 3},
      // A command that does not end 10 seconds after it had the whole print.
      {[](host::HeadlessHost& h) {
         h.NamePrinter("sleep 30", false);
         h.HangPrinterAtEnd();
       },
       "Nicht gedruckt: [sleep 30] endete nicht.", 5000 * 82 + 3},
      {[](host::HeadlessHost& h) {
         h.NamePrinter("kal-a-command-whose-name-is-far-too-long-for-the-box", false);
         h.FailPrinterAtEnd(pc::PrinterFault::NoCommand);
       },
       "Nicht gedruckt: [..-too-long-for-the-box] lie\xe1 sich nicht starten.", 5000 * 82 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ReaderRun asked;
    asked.Numbered("HANDBUCH.TXT", 5000);
    EXPECT_FALSE(asked.Open([&c](host::HeadlessHost& h) {
      c.printer(h);
      h.Keys({F(4), Typed('J')});
    }));
    EXPECT_TRUE(Shows(asked, "<<< A C H T U N G >>>")) << asked.pc().Dump();
    EXPECT_TRUE(Shows(asked, c.line)) << asked.pc().Dump();
    EXPECT_EQ(asked.pc().host.printed().size(), c.printed);
    EXPECT_NE(S.LastError, 0);

    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", 5000);
    EXPECT_FALSE(reader.Open([&c](host::HeadlessHost& h) {
      c.printer(h);
      h.Keys({F(4), Typed('J'), kEsc, kDown});
    }));
    EXPECT_EQ(S.CurrentLine, 2);  // the next key works
    EXPECT_EQ(reader.pc().Attr(3, 1), 0x50);
    EXPECT_TRUE(reader.Trimmed(25).starts_with(kKeyLine)) << reader.pc().Dump();
  }
}

// ESC ends the print at once, on a printer that takes everything, 512 bytes a second, or
// nothing more: what it has not taken is dropped, even the rest of the line, and nothing is
// said. F5, typed before it while the screen did not answer, does not open the search after.
TEST(Printing, EscEndsAPrintAtOnceAndDropsTheRest) {
  constexpr int kLines = 5000;
  constexpr std::size_t kWhole = kLines * 82 + 3;
  const struct {
    std::function<void(host::HeadlessHost&)> printer;
    std::size_t escAfter;  // bytes printed
    std::size_t atMost;    // bytes printed at most
  } cases[] = {
      // ESC comes within line 25, which ends at byte 25 * 82.
      {[](host::HeadlessHost& h) { h.SlowPrinter(512); }, 2000, 25 * 82 - 1},
      {[](host::HeadlessHost& h) { h.StallPrinter(2000); }, 2000, 2000},
      // Taken in batches: ESC ends the print after the batch it came in.
      {[](host::HeadlessHost&) {}, 2000, (kLines - 1) * 82},
      // A command that had it all and does not end is ended.
      {[](host::HeadlessHost& h) { h.HangPrinterAtEnd(); }, kWhole, kWhole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atMost);
    ReaderRun reader;
    reader.Numbered("HANDBUCH.TXT", kLines);
    EXPECT_FALSE(reader.Open([&c](host::HeadlessHost& h) {
      c.printer(h);
      h.KeyWhilePrinting(F(5), 500);
      h.KeyWhilePrinting(kEsc, static_cast<std::int64_t>(c.escAfter));
      h.Keys({F(4), Typed('J'), kDown});
    }));
    const std::string& printed = reader.pc().host.printed();
    EXPECT_GE(printed.size(), c.escAfter);
    EXPECT_LE(printed.size(), c.atMost) << "the print went on after ESC";
    EXPECT_EQ(printed.substr(0, 82), Printed("Zeile 1"));
    EXPECT_EQ(reader.pc().host.printsDropped(), 1) << "the printer is let go at once";
    EXPECT_FALSE(Shows(reader, "A C H T U N G"));
    EXPECT_TRUE(reader.Trimmed(25).starts_with(kKeyLine)) << "a stopped print went nowhere";
    EXPECT_EQ(S.CurrentLine, 2) << "the keys typed meanwhile did not act, the next one does";
    EXPECT_FALSE(Shows(reader, "SUCHWORTE"));
  }
}

}  // namespace
