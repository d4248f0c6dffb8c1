// How a document's bytes become lines, as a DOS text reader splits them.
#include "state/line_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Loads the whole text at once and collects its lines. They are numbered from 1, and each is
// copied because the table is gone when the function returns.
std::vector<std::string> LinesOf(const std::string& bytes) {
  LineTable table;
  table.Load(bytes);
  std::vector<std::string> lines;
  for (std::int64_t k = 1; k <= table.Count(); ++k) lines.emplace_back(table.Line(k));
  return lines;
}

TEST(LineTable, SplitsAtEveryKindOfLineEndAndStopsAtCtrlZ) {
  using Lines = std::vector<std::string>;
  // A line end closes a line and does not open another, so "\r\n" is one empty line and a missing
  // last end loses nothing. In "\r\r\n" the first CR ends "eins" and the CR LF pair ends an empty
  // line. Bytes 0xA9 and 0xAA become blanks, while NUL and other control bytes stay. The literals
  // are split after a hex escape because a following letter such as 'd' would be read as part of
  // it.
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"eins\r\nzwei\r\n", {"eins", "zwei"}},
      {"eins\nzwei", {"eins", "zwei"}},
      {"eins\rzwei\r", {"eins", "zwei"}},
      {"eins\r\r\nzwei", {"eins", "", "zwei"}},
      {"\n\n", {"", ""}},
      {"eins\r\nzwei\x1a"
       "drei\r\n",
       {"eins", "zwei"}},
      {"\x1a"
       "eins",
       {}},
      {"a\xa9"
       "b\xaa"
       "c\r\n",
       {"a b c"}},
      {std::string("\x00\x01\x7f\xff", 4), {std::string("\x00\x01\x7f\xff", 4)}},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(LinesOf(bytes), expected) << bytes;
  }
}

TEST(LineTable, OutsideTheDocumentLinesAreEmpty) {
  LineTable table;
  table.Load("eins\r\n");
  EXPECT_EQ(table.Line(0), "");
  EXPECT_EQ(table.Line(2), "");
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Line(1), "");
}

}  // namespace

// Bytes made on demand, counting what is read: a document of 200,000 lines "Zeile n" that
// need not exist anywhere.
class CountingSource final : public ByteSource {
 public:
  // failAfter is the number of reads that succeed before one fails; -1 means none fails. The
  // counter behind read must outlive the source, which only keeps the pointer.
  explicit CountingSource(std::string bytes, std::int64_t* read, int failAfter = -1)
      : bytes_(std::move(bytes)), read_(read), failAfter_(failAfter) {}
  std::int64_t ReadAt(std::int64_t offset, char* buffer, std::int64_t count) override {
    // With failAfter 1 the first call lowers it to 0 and reads, the second returns -5 and leaves
    // -1, and later calls read normally again.
    if (failAfter_ >= 0 && failAfter_-- == 0) return -5;
    const auto size = static_cast<std::int64_t>(bytes_.size());
    // Cuts the request to what is left and gives 0 at or past the end: 10 bytes, offset 8 and
    // count 100 give 2.
    const std::int64_t n = std::max<std::int64_t>(0, std::min(count, size - offset));
    std::copy_n(bytes_.data() + offset, n, buffer);
    *read_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::int64_t* read_;
  int failAfter_;
};

std::string Numbered(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "Zeile " + std::to_string(k) + "\r\n";
  return text;
}

TEST(LineTable, FindsLinesOnlyAsFarAsTheyAreAskedFor) {
  const std::string bytes = Numbered(200000);
  std::int64_t read = 0;
  LineTable table;
  table.Open(std::make_unique<CountingSource>(bytes, &read),
             static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(table.Line(23), "Zeile 23");
  EXPECT_FALSE(table.Complete());
  // The document has 2,688,895 bytes, so the limit is about a ninth of it. Count below then has to
  // read on to the end.
  EXPECT_LT(read, 300000) << "a page read the whole document of " << bytes.size();
  EXPECT_EQ(table.Count(), 200000);
  EXPECT_EQ(table.Line(200000), "Zeile 200000");
  EXPECT_EQ(table.LineAt(0), 1);
  // The last byte is the LF of the last line and still belongs to it; one byte further is outside
  // and gives 0.
  EXPECT_EQ(table.LineAt(static_cast<std::int64_t>(bytes.size()) - 1), 200000);
  EXPECT_EQ(table.LineAt(static_cast<std::int64_t>(bytes.size())), 0);
}

// Every kind of line end, also where a CR LF or a Ctrl+Z falls on the border of two reads, as
// the whole bytes split at once would give them.
TEST(LineTable, ReadsInStepsGiveTheLinesOfTheWhole) {
  for (const std::size_t border : {std::size_t{1} << 16, std::size_t{1} << 17}) {
    for (const std::string end : {"\r\n", "\n", "\r", "\x1a"}) {
      // The first byte of the line end is the last one before the border, so a CR LF pair is split
      // by a read that stops there.
      std::string bytes(border - 1, 'x');
      bytes += end + "nach\r\n\rletzte";
      std::vector<std::string> expected{std::string(border - 1, 'x')};
      // After Ctrl+Z nothing more is expected, not even an empty line.
      if (end != "\x1a") expected.insert(expected.end(), {"nach", "", "letzte"});
      EXPECT_EQ(LinesOf(bytes), expected) << border << " " << int(end[0]);
    }
  }
}

TEST(LineTable, AFileThatFailsOrShrinksEndsTheDocumentThere) {
  std::int64_t read = 0;
  LineTable table;
  const std::string bytes = Numbered(100000);
  // One read succeeds and the next fails with -5, so the lines found by then are kept.
  table.Open(std::make_unique<CountingSource>(bytes, &read, 1), 10 << 20);
  EXPECT_LT(table.Count(), 100000);
  EXPECT_GT(table.Count(), 0);
  // The error comes out as a positive number and is cleared by taking it.
  EXPECT_EQ(table.TakeError(), 5);
  EXPECT_EQ(table.TakeError(), 0);

  // Opened with a size it no longer has: the lines it still holds.
  table.Open(std::make_unique<CountingSource>("eins\r\nzwei", &read), 1000);
  // The source holds 10 bytes of the promised 1000; the short read ends the document without
  // losing the unfinished last line.
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.Line(2), "zwei");
}

// The lines between two marks are found again by reading: on documents of many lines of any
// length and every kind of line end, each line, the line at each line's start and the last
// lines read back from the end are those of a plain split.
TEST(LineTable, MarksFarApartStillGiveEveryLine) {
  std::mt19937 random(29);
  for (int round = 0; round < 6; ++round) {
    std::string bytes;
    const int lines = 3000 + static_cast<int>(random() % 3000);
    for (int k = 0; k < lines; ++k) {
      const std::size_t length = random() % 400 == 0 ? (300u << 10) : random() % 90;
      static const char* const ends[] = {"\r\n", "\n", "\r"};
      bytes += std::string(length, static_cast<char>('a' + k % 26)) + ends[random() % 3];
    }
    if (round % 2 == 1) bytes += "ohne Ende";
    // The plain split: a CR, an LF or both together end a line.
    std::vector<std::string> expected(1);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (bytes[k] != '\r' && bytes[k] != '\n') {
        expected.back() += bytes[k];
        continue;
      }
      if (bytes[k] == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
      expected.emplace_back();
    }
    if (expected.back().empty()) expected.pop_back();
    std::int64_t read = 0;
    LineTable table;
    table.Open(std::make_unique<CountingSource>(bytes, &read),
               static_cast<std::int64_t>(bytes.size()));
    const std::vector<LineTable::Span> last = table.LastLines(23);
    ASSERT_EQ(table.Count(), static_cast<std::int64_t>(expected.size())) << round;
    for (std::int64_t k = 1; k <= table.Count(); ++k) {
      ASSERT_EQ(table.Line(k), expected[static_cast<std::size_t>(k - 1)]) << round << " " << k;
      ASSERT_EQ(table.LineAt(table.SpanOf(k).begin), k) << round << " " << k;
    }
    ASSERT_EQ(last.size(), 23u);
    for (std::size_t k = 0; k < last.size(); ++k) {
      EXPECT_EQ(last[k], table.SpanOf(table.Count() - 22 + static_cast<std::int64_t>(k)));
    }
  }
}

// Read back from the end, a file says only what is certain about its last lines.
TEST(LineTable, LastLinesOnlyWhereTheEndTellsThem) {
  const auto lastOf = [](const std::string& bytes, int count) {
    std::int64_t read = 0;
    LineTable table;
    table.Open(std::make_unique<CountingSource>(bytes, &read),
               static_cast<std::int64_t>(bytes.size()));
    return table.LastLines(count).size();
  };
  const std::string many = Numbered(20000);
  EXPECT_EQ(lastOf(many, 23), 23u);
  EXPECT_EQ(lastOf(many + "\x1a", 23), 0u) << "a Ctrl+Z may end the text anywhere before";
  EXPECT_EQ(lastOf("eins\r\nzwei\r\n", 23), 0u) << "a short file is counted instead";
  EXPECT_EQ(lastOf(std::string(8 << 20, 'x') + "\r\nzwei\r\n", 23), 0u)
      << "lines longer than a few reads";
}
