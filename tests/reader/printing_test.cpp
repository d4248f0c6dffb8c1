// F4: the question, then every line as 80 characters and a line end, a form feed and a line
// end; a printer that fails gives up the print and leaves the reader working.
#include <gtest/gtest.h>

#include <string>

#include "pc/keys.h"
#include "state/program_state.h"
#include "tests/reader/reader_run.h"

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

}  // namespace
