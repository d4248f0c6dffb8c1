// F5 and F6: the search-word entry, the search for the next line with any of the words, the
// hits in colour, and the end of a document with its way into the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/reader/reader_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace pc::keys;

// Lines "Zeile 1" ... with some lines replaced.
std::string Document(int count, const std::vector<std::pair<int, std::string>>& lines) {
  std::vector<std::string> text;
  for (int k = 1; k <= count; ++k) text.push_back("Zeile " + std::to_string(k));
  for (const auto& [number, line] : lines) text[static_cast<std::size_t>(number - 1)] = line;
  std::string out;
  for (const std::string& line : text) out += line + "\r\n";
  return out;
}

// F5, the words into the fields one below the other, ESC: the search runs at once.
void SearchFor(host::HeadlessHost& h, const std::vector<std::string>& words) {
  h.Key(F(5));
  for (const std::string& word : words) h.Type(word).Key(kDown);
  h.Key(kEsc);
}

const std::string kAtTheEnd =
    "In n\x84"
    "chster Datei weitersuchen ?";

bool Shows(ReaderRun& reader, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (reader.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(SearchWords, EntryWindowFieldsAndCapitals) {
  ReaderRun reader;
  reader.Numbered("HANDBUCH.TXT", 30);
  EXPECT_FALSE(reader.Open([](host::HeadlessHost& h) { h.Key(F(5)).Type("wort").Key(kDown); }));
  host::HeadlessPc& pc = reader.pc();
  // 7 rows by 34 columns in the middle of the screen, title centred on the top row.
  EXPECT_EQ(pc.Char(10, 24), 0xC9);
  EXPECT_EQ(pc.Char(16, 57), 0xBC);
  EXPECT_EQ(pc.Text(10, 26, 30), "SUCHWORTE EINGEBEN /(ESC)=ENDE");
  EXPECT_EQ(pc.Attr(10, 26), 0x1E);
  EXPECT_EQ(pc.Attr(11, 25), 0x1F);
  EXPECT_EQ(pc.Text(12, 26, 30), "WORT" + std::string(26, ' '));
  // Waiting in the second field: only that one stands out.
  for (int col = 26; col <= 55; ++col) {
    EXPECT_EQ(pc.Attr(12, col), 0x1F) << col;
    EXPECT_EQ(pc.Attr(13, col), 0x7F) << col;
    EXPECT_EQ(pc.Attr(14, col), 0x1F) << col;
  }
  EXPECT_EQ(pc.Attr(13, 25), 0x1F);
  EXPECT_EQ(pc.Attr(13, 56), 0x1F);
}

// A blank in front of a word finds it only where a word starts: in this document on line 14.
TEST(SearchWords, LeadingBlanksStayAndFindWordStarts) {
  const std::string document =
      Document(30, {{3, "Antwort"}, {6, "xwortx"}, {9, "Vorwort:"}, {14, "ein wort hier"}});
  ReaderRun reader;
  reader.Write("HANDBUCH.TXT", document);
  EXPECT_FALSE(reader.Open([](host::HeadlessHost& h) {
    SearchFor(h, {" wort"});
    h.Key(F(5));  // the word is offered again, blank and all
  }));
  EXPECT_EQ(S.SearchWords[1], " WORT");
  EXPECT_EQ(S.TopLine, 14);
  EXPECT_EQ(reader.pc().Text(12, 26, 6), " WORT ");

  ReaderRun without;
  without.Write("HANDBUCH.TXT", document);
  EXPECT_FALSE(without.Open([](host::HeadlessHost& h) { SearchFor(h, {"wort"}); }));
  EXPECT_EQ(S.TopLine, 3) << "without the blank the word inside another is a hit";
}

TEST(SearchWords, FindTheNextLineWithAnyWord) {
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::string> words;
    std::int64_t top;  // 0: none found, the question is asked
  };
  const Case cases[] = {
      {"a word in field 1", Document(30, {{7, "ein Wort hier"}}), {"wort"}, 7},
      {"the three are alternatives",
       Document(30, {{9, "eins"}, {5, "zwei"}, {12, "drei"}}),
       {"eins", "zwei", "drei"},
       5},
      {"line 1 is not looked at", Document(30, {{1, "wort"}}), {"wort"}, 0},
      {"beyond column 80", Document(30, {{4, std::string(85, '.') + "wort"}}), {"wort"}, 4},
      {"in expanded runs", Document(30, {{6, "A\x05-"}}), {"a---"}, 6},
      {"umlauts either way", Document(30, {{8, "F\x81r alle"}, {3, "F\x9aR"}}), {"f\x81r"}, 3},
      {"n with tilde either way", Document(30, {{11, "Se\xa4or"}}), {"se\xa4or"}, 11},
      {"no word in the document", Document(30, {}), {"nirgends"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRun reader;
    reader.Write("HANDBUCH.TXT", c.document);
    EXPECT_FALSE(reader.Open([&c](host::HeadlessHost& h) { SearchFor(h, c.words); }));
    EXPECT_EQ(Shows(reader, kAtTheEnd), c.top == 0) << reader.pc().Dump();
    if (c.top == 0) continue;
    EXPECT_EQ(S.TopLine, c.top);
    EXPECT_EQ(S.CurrentLine, c.top);
    EXPECT_EQ(S.CursorRow, 2);
  }
}

TEST(SearchWords, HitsAreColouredInEveryLineDrawn) {
  ReaderRun reader;
  reader.Write("HANDBUCH.TXT", Document(30, {{5, "ab wort cd wort"}, {6, "xwortx"}}));
  EXPECT_FALSE(reader.Open([](host::HeadlessHost& h) { SearchFor(h, {"wort"}); }));
  host::HeadlessPc& pc = reader.pc();
  ASSERT_EQ(S.TopLine, 5);
  // Row 2 carries the cursor bar, row 3 is a normal line.
  for (const int col : {4, 7, 12, 15}) EXPECT_EQ(pc.Attr(2, col), 0x5F) << col;
  for (const int col : {1, 3, 8, 11, 16}) EXPECT_EQ(pc.Attr(2, col), 0x50) << col;
  for (const int col : {2, 5}) EXPECT_EQ(pc.Attr(3, col), 0x3F) << col;
  for (const int col : {1, 6}) EXPECT_EQ(pc.Attr(3, col), 0x30) << col;
}

TEST(SearchWords, SearchOnWithAndWithoutWords) {
  // F6 goes to the next hit.
  ReaderRun next;
  next.Write("HANDBUCH.TXT", Document(40, {{5, "wort"}, {17, "wort"}}));
  EXPECT_FALSE(next.Open([](host::HeadlessHost& h) {
    SearchFor(h, {"wort"});
    h.Key(F(6));
  }));
  EXPECT_EQ(S.TopLine, 17);

  // Without words F6 asks for them; leaving that empty with ESC searches nothing.
  ReaderRun asks;
  asks.Numbered("HANDBUCH.TXT", 40);
  EXPECT_FALSE(asks.OpenWithKeys({F(6)}));
  EXPECT_TRUE(Shows(asks, "SUCHWORTE EINGEBEN"));
  ReaderRun empty;
  empty.Numbered("HANDBUCH.TXT", 40);
  EXPECT_FALSE(empty.OpenWithKeys({F(6), kEsc}));
  EXPECT_FALSE(Shows(empty, "SUCHWORTE EINGEBEN"));
  EXPECT_FALSE(Shows(empty, kAtTheEnd));
  EXPECT_EQ(S.CurrentLine, 1);

  // A hit near the end puts the top line beyond the last full page; PgDn steps back.
  ReaderRun late;
  late.Write("HANDBUCH.TXT", Document(1000, {{990, "wort"}}));
  EXPECT_FALSE(late.Open([](host::HeadlessHost& h) {
    SearchFor(h, {"wort"});
    h.Key(kPgDn);
  }));
  EXPECT_EQ(S.TopLine, 978);
  EXPECT_EQ(S.CurrentLine, 978);
  EXPECT_EQ(late.Trimmed(24), "Zeile 1000");
}

TEST(SearchWords, AtTheEndOfADocument) {
  const std::string manual = Document(30, {{4, "wort"}});
  // J: the next document of the menu opens and the search goes on there.
  ReaderRun yes;
  yes.Write("HANDBUCH.TXT", manual);
  yes.Write("NEUERUNG.TXT", Document(30, {{1, "wort"}, {9, "noch ein Wort"}}));
  EXPECT_FALSE(yes.Open([](host::HeadlessHost& h) {
    SearchFor(h, {"wort"});
    h.Keys({F(6), Typed('j')});
  }));
  EXPECT_EQ(yes.pc().Text(1, 1, 30), " NEUERUNGEN       NEUERUNG.TXT");
  EXPECT_EQ(S.TopLine, 9);
  EXPECT_EQ(S.InfoChoice, 2);

  // N: the same document again from its start.
  ReaderRun no;
  no.Write("HANDBUCH.TXT", manual);
  EXPECT_FALSE(no.Open([](host::HeadlessHost& h) {
    SearchFor(h, {"wort"});
    h.Keys({F(6), Typed('n')});
  }));
  EXPECT_EQ(no.pc().Text(1, 1, 10), " ANLEITUNG");
  EXPECT_EQ(S.TopLine, 4);

  // Any other answer: back at the top, nothing more.
  ReaderRun neither;
  neither.Write("HANDBUCH.TXT", manual);
  EXPECT_FALSE(neither.Open([](host::HeadlessHost& h) {
    SearchFor(h, {"wort"});
    h.Keys({F(6), kEsc});
  }));
  EXPECT_EQ(S.TopLine, 1);
  EXPECT_EQ(S.CurrentLine, 1);
  EXPECT_EQ(neither.Trimmed(2), "Zeile 1");
  EXPECT_FALSE(Shows(neither, kAtTheEnd));
}

// From the last document the way on leads to the information box, where F6 is refused.
TEST(SearchWords, FromTheLastDocumentToTheInformationBox) {
  ReaderRun reader;
  reader.Numbered("BESTELLE.TXT", 10);
  reader.run.Script([](host::HeadlessHost& h) {
    h.Keys({Typed('P'), Typed('B')});
    SearchFor(h, {"wort"});
    h.Key(Typed('J'));
  });
  EXPECT_FALSE(reader.run.Start());
  EXPECT_EQ(S.InfoChoice, 9);
  EXPECT_TRUE(Shows(reader, S.ProgramId)) << reader.pc().Dump();
  EXPECT_EQ(reader.pc().host.beeps().size(), 1u);
}

}  // namespace
