// How a document's bytes become lines, as a DOS text reader splits them.
#include "state/line_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& bytes) {
  LineTable table;
  table.Load(bytes);
  std::vector<std::string> lines;
  for (std::int64_t k = 1; k <= table.Count(); ++k) lines.emplace_back(table.Line(k));
  return lines;
}

TEST(LineTable, SplitsAtEveryKindOfLineEndAndStopsAtCtrlZ) {
  using Lines = std::vector<std::string>;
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
