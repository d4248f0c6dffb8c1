// The end of a document, its start, a search hit and the line count, on documents of every
// shape, against what a plain split of the file's bytes gives: the reader finds its lines
// from marks a long way apart and shows the last page before the lines are counted, and
// neither may lose or add a line anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/run_length.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace {

using namespace pc::keys;
using reliability::ReaderCounter;
using reliability::ScreenRow;

// The lines as the simplest reading of the rules gives them: CR LF, LF and a lone CR end a
// line, a last line without an end counts when it holds anything.
std::vector<std::string> Split(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const char c = bytes[k];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (c == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What a row shows of a line: expanded, cut or filled to 80 columns.
std::string Shown(const std::string& line) {
  std::string text = ExpandRuns(line).substr(0, 80);
  text.resize(80, ' ');
  return text;
}

std::string Digits(std::int64_t n) {
  std::string text = "000" + std::to_string(n % 10000);
  return text.substr(text.size() - 4);
}

struct Seen {
  std::string endRow, endCounter, startRow, startCounter, hitRow, hitCounter;
};

Seen Read(const std::string& bytes) {
  reliability::ProbeRun run;
  reliability::WriteBytes(run.dir() / "HANDBUCH.TXT", bytes);
  Seen seen;
  // End on the last page moves nothing; it is a key that wants the lines numbered.
  run.host().Keys({F(1), kCtrlPgDn, kEnd}).Then([&] {
    seen.endRow = ScreenRow(24);
    seen.endCounter = ReaderCounter();
  });
  run.host().Key(kCtrlPgUp).Then([&] {
    seen.startRow = ScreenRow(2);
    seen.startCounter = ReaderCounter();
  });
  run.host().Key(F(5)).Type("ziel").Key(kEsc).Then([&] {
    seen.hitRow = ScreenRow(2);
    seen.hitCounter = ReaderCounter();
  });
  run.host().Keys({kEsc, kEsc, kEsc, kAltX});
  EXPECT_TRUE(run.Start());
  return seen;
}

TEST(DocumentEnds, EndStartHitAndCountAreThoseOfAPlainCount) {
  std::string many;  // over a million lines, plain and coded mixed, all kinds of line ends
  for (int k = 1; k <= 1200000; ++k) {
    many += k % 3 == 0   ? "\x05-Zeile " + std::to_string(k) + "\r\n"
            : k % 3 == 1 ? "Zeile " + std::to_string(k) + "\n"
                         : "z" + std::to_string(k) + "\r";
    if (k == 700001) many += "hier ist das Ziel\r\n";
  }
  std::string longLines;  // lines of 80 and more, some longer than the index's groups
  for (int k = 1; k <= 3000; ++k) {
    const std::size_t length = k % 1000 == 0 ? (300u << 10) : 60 + static_cast<std::size_t>(k % 50);
    longLines += std::to_string(k) + std::string(length, k % 2 == 0 ? 'x' : '\xc4') + "\r\n";
    if (k == 2500) longLines += std::string(400u << 10, 'y') + "ZIEL\r\n";
  }
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one line", "nur ein Ziel\r\n"},
      {"no final line end", "eins\r\nzwei\r\nZiel ohne Ende"},
      {"a page and one",
       [] {
         std::string t;
         for (int k = 1; k <= 24; ++k)
           t += k == 24 ? "ziel\n" : "Zeile " + std::to_string(k) + "\n";
         return t;
       }()},
      {"coded and plain mixed", many},
      {"lines of 80 and more", longLines},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Split(c.bytes);
    const auto count = static_cast<std::int64_t>(lines.size());
    std::int64_t hit = 0;
    for (std::int64_t k = 2; k <= count && hit == 0; ++k) {
      std::string upper = ExpandRuns(lines[static_cast<std::size_t>(k - 1)]);
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (upper.find("ZIEL") != std::string::npos) hit = k;
    }
    const Seen seen = Read(c.bytes);
    // A document that fits on a page stays there, and End puts the bar on its last row.
    const std::int64_t last = count > 23 ? count : 23;
    const std::string lineAt =
        last > count ? std::string(80, ' ') : Shown(lines[static_cast<std::size_t>(last - 1)]);
    EXPECT_EQ(seen.endRow, lineAt) << c.what;
    EXPECT_EQ(seen.endCounter, "Satz: " + Digits(last) + "/" + Digits(count)) << c.what;
    EXPECT_EQ(seen.startRow, count == 0 ? std::string(80, ' ') : Shown(lines[0])) << c.what;
    EXPECT_EQ(seen.startCounter, "Satz: 0001/" + Digits(count)) << c.what;
    if (hit > 0) {
      EXPECT_EQ(seen.hitRow, Shown(lines[static_cast<std::size_t>(hit - 1)])) << c.what;
      EXPECT_EQ(seen.hitCounter, "Satz: " + Digits(hit) + "/" + Digits(count)) << c.what;
    }
  }
}

}  // namespace
