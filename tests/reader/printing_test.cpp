// F4: the question, then every line as 80 characters and a line end, a form feed and a line
// end; a printer that fails gives up the print and leaves the reader working.
#include <gtest/gtest.h>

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
  }
}

TEST(Printing, APrinterThatFailsEndsThePrintAndTheReaderGoesOn) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 5000);
  EXPECT_FALSE(reader.Open([](host::HeadlessHost& h) {
    h.LimitPrinter(1000);
    h.Keys({F(4), Typed('J'), kDown});
  }));
  EXPECT_EQ(reader.pc().host.printed().size(), 1000u);
  EXPECT_NE(S.LastError, 0);
  EXPECT_EQ(S.CurrentLine, 2);  // the next key still works
  EXPECT_EQ(reader.pc().Attr(3, 1), 0x50);
}

// A printer that takes 512 bytes a second: ESC ends the print after the line being printed,
// within a second, and the page is ended; F5, typed before it while the screen did not answer,
// does not open the search afterwards.
TEST(Printing, EscEndsASlowPrintAfterTheCurrentLine) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 1000);
  EXPECT_FALSE(reader.Open([](host::HeadlessHost& h) {
    h.SlowPrinter(512);
    h.KeyWhilePrinting(F(5), 500);
    h.KeyWhilePrinting(kEsc, 2000);
    h.Keys({F(4), Typed('J'), kDown});
  }));
  const std::string& printed = reader.pc().host.printed();
  ASSERT_GE(printed.size(), 2000u + 3u);
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  const std::size_t lines = printed.size() - 3;
  EXPECT_EQ(lines % 82, 0u) << "whole lines only";
  EXPECT_LE(lines, 2000u + 512u) << "more than a second after ESC";
  EXPECT_EQ(printed.substr(0, 82), Printed("Zeile 1"));
  EXPECT_EQ(S.CurrentLine, 2) << "the keys typed meanwhile did not act, the next one does";
  EXPECT_EQ(reader.pc().Dump().find("SUCHWORTE"), std::string::npos);
  EXPECT_LT(reader.pc().host.now(), std::int64_t{10} * 1000000) << "not the whole 160 seconds";
}

}  // namespace
