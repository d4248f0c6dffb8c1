// Which line holds a search word: plain text looked through in the file's blocks, coded lines
// expanded, each way giving what the expanded, capitalised line holds.
#include "documents/word_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/line_table.h"

namespace {

std::int64_t FirstHit(const std::string& document, const std::vector<std::string>& words) {
  LineTable table;
  table.Load(document);
  return WordMatcher(words).NextHit(table, 1);
}

TEST(WordMatcher, FindsWhatTheExpandedCapitalisedLineHolds) {
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::string> words;
    std::int64_t hit;
  };
  const std::string far(100, '.');
  const Case cases[] = {
      {"small letters", "eins\r\nzwei drei\r\n", {"DREI"}, 2},
      {"umlauts both ways", "gr\x81n\r\nGR\x9a\x4e\r\n", {"GR\x9aN"}, 1},
      {"any of three", "eins\r\nzwei\r\ndrei\r\n", {"", "DREI", "ZWEI"}, 2},
      {"none", "eins\r\nzwei\r\n", {"VIER"}, 0},
      {"beyond column 80", "a\r\n" + far + "ziel\r\n", {"ZIEL"}, 2},
      {"0xA9 and 0xAA are blanks", "x\r\nein\xa9wort\r\n", {"N W"}, 2},
      {"a run makes the word", "x\r\n\x03o\r\n", {"OOO"}, 2},
      {"a run in the three-byte form", "x\r\n\x02\xc8-\r\n", {"----"}, 2},
      {"a count breaks a word up", "x\r\nWO\x01RT\r\nWORT\r\n", {"WORT"}, 3},
      {"a word's bytes taken as a run", "x\r\n\x02WORT\r\nWORT\r\n", {"WORT"}, 3},
      {"a word with a control byte, made by a run",
       "x\r\n\x02\x03\x01"
       "E\r\n",
       {"\x01"
        "E"},
       2},
      {"a word made by a run in a coded line", "x\r\n\x05 W\x03OR\r\n", {"WOOOR"}, 2},
      {"across a run's end",
       "x\r\n\x02\x03"
       "ABC\r\n",
       {"AAABC"},
       2},
      {"a tab counts", "x\r\n\tab\r\n", {"AAAAAAAAAB"}, 2},
      {"a long run cut short still matches", "x\r\n\x02\xff-Z\r\n", {"----Z"}, 2},
      {"an unfinished run at the end shows nothing", "x\r\nAB\x02\x05\r\n", {"AB\x05"}, 0},
      {"Ctrl+Z ends the text", "x\r\neins\x1aziel\r\nziel\r\n", {"ZIEL"}, 0},
      {"lone CR and LF", "x\rziel\nz\r\n", {"ZIEL"}, 2},
      {"no word goes over a line end", "x\r\nzwei\r\ndrei\r\n", {"I\r", "\nD", "I\x1a"}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstHit(c.document, c.words), c.hit) << c.what;
  }
}

TEST(WordMatcher, LinesLongerThanABlockAndAHitFarOn) {
  // A line of 3 MB that holds the word only at its end, then one that is coded throughout.
  std::string document = "x\r\n" + std::string(3 << 20, 'y') + "ziel\r\n";
  EXPECT_EQ(FirstHit(document, {"ZIEL"}), 2);
  std::string coded = "x\r\n";
  for (int k = 0; k < 1000000; ++k) coded += "\x02\xff\xff";
  EXPECT_EQ(FirstHit(coded + "Z\r\n", {"\xff\xffZ"}), 2);
  EXPECT_EQ(FirstHit(coded + "\r\n", {"Z"}), 0);
  // Many short lines: the hit's number is counted right across the blocks.
  std::string many;
  for (int k = 1; k <= 300000; ++k) many += k == 299999 ? "Ziel\n" : "Zeile\r\n";
  EXPECT_EQ(FirstHit(many, {"ZIEL"}), 299999);
}

}  // namespace
