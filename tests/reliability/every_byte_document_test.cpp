// Documents that hold every byte value, line ends 10 and 13 and the end-of-file byte 26 where
// a text file has them, opened in the reader, scrolled, searched and printed; and in a real
// terminal, where every byte of every page shows as its glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/e2e/tmux_session.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::F;
using pc::keys::kCtrlPgDn;
using pc::keys::kCtrlPgUp;
using pc::keys::kDown;
using pc::keys::kEnd;
using pc::keys::kEsc;
using pc::keys::kHome;
using pc::keys::kPgDn;
using pc::keys::kPgUp;
using pc::keys::kUp;

const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

bool EndsLines(int b) {
  return b == '\n' || b == '\r' || b == 26;
}

// A document and the number of lines a reader of DOS text files finds in it.
struct Document {
  std::string name;
  std::string bytes;
  std::int64_t lines = 0;
};

// All values but the line ends in order, sixteen to a line, with every kind of line end; a
// line each for the values alone, so that every run code also stands cut off by the line's
// end; and after the end-of-file byte some more lines that no one sees.
Document InOrder() {
  Document d{"in order", "", 0};
  for (int b = 0; b < 256; ++b) {
    if (!EndsLines(b)) d.bytes += static_cast<char>(b);
    if (b % 16 == 15) d.bytes += kLineEnds[d.lines++ % 3];
  }
  for (int b = 0; b < 256; ++b) {
    if (EndsLines(b)) continue;
    d.bytes += static_cast<char>(b);
    d.bytes += kLineEnds[d.lines++ % 3];
  }
  d.bytes +=
      "\x1a"
      "hidden\r\nhidden\r\n";
  return d;
}

// The values shuffled into lines of 0 to 120 bytes, the last one without its line end.
Document Shuffled(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<char> values;
  for (int round = 0; round < 8; ++round) {
    for (int b = 0; b < 256; ++b) {
      if (!EndsLines(b)) values.push_back(static_cast<char>(b));
    }
  }
  std::shuffle(values.begin(), values.end(), rng);
  Document d{"shuffled " + std::to_string(seed), "", 0};
  std::size_t at = 0;
  while (at < values.size()) {
    const std::size_t length = std::min<std::size_t>(rng() % 121, values.size() - at);
    d.bytes.append(values.begin() + static_cast<std::ptrdiff_t>(at),
                   values.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    if (at < values.size()) {
      // An LF right after a CR would make one line end of the two.
      const bool afterCr = !d.bytes.empty() && d.bytes.back() == '\r';
      d.bytes += afterCr ? "\r" : kLineEnds[rng() % 3];
    }
    ++d.lines;
  }
  return d;
}

std::vector<Document> Documents() {
  return {InOrder(), Shuffled(1), Shuffled(2), Shuffled(3)};
}

std::string FourDigits(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return std::string(4 - std::min<std::size_t>(digits.size(), 4), '0') + digits;
}

// The reader's line counter at the top right.
std::string Counter() {
  std::string text;
  for (int c = 65; c <= 79; ++c) text += static_cast<char>(pc::M().video.At(0, c - 1).ch);
  return text;
}

// F6 so many times; a search that reached the end asks whether to go on in the next document,
// and is told to start again at the top of this one.
void SearchOn(reliability::ProbeHost& h, int times) {
  if (times == 0) return;
  h.Key(F(6)).Then([&h, times] {
    if (zeb::Ui.WindowDepth == 3) h.Type("n");
    SearchOn(h, times - 1);
  });
}

TEST(EveryByteDocument, ReadsScrollsSearchesAndPrints) {
  for (const Document& d : Documents()) {
    reliability::ProbeRun run(true);
    reliability::WriteBytes(run.dir() / "HANDBUCH.TXT", d.bytes);
    std::string first, last;
    auto& h = run.host();
    h.Key(F(1)).Then([&first] { first = Counter(); });
    h.Repeat(kDown, 30).Repeat(kPgDn, 3).Key(kCtrlPgDn).Then([&last] { last = Counter(); });
    h.Keys({kUp, kUp, kPgUp, kEnd, kHome, kPgDn, kCtrlPgUp});
    h.Key(F(4)).Type("j");
    // Words that occur, one of them only through the capitals of the search.
    h.Key(F(5)).Type("a").Key(kDown).Type("\x81").Key(kDown).Type("{|}").Key(kEsc);
    SearchOn(h, 12);
    h.Then([] {
      EXPECT_GE(zeb::Ui.WindowDepth, 2) << "still in the reader";
      EXPECT_EQ(S.SearchWords[2], "\x9a") << "the search words in capitals";
    });
    EXPECT_FALSE(run.Start()) << d.name;
    const std::string count = FourDigits(d.lines);
    EXPECT_EQ(first, "Satz: 0001/" + count) << d.name;
    EXPECT_EQ(last, "Satz: " + count + "/" + count) << d.name;
    const std::string& printed = run.host().printed();
    EXPECT_EQ(printed.size(), static_cast<std::size_t>(d.lines) * 82 + 3) << d.name;
    EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n") << d.name;
  }
}

// The first pages, the last one and the help over it, in a terminal and on the headless PC.
TEST(EveryByteDocumentInTerminal, EveryByteShowsAsItsGlyph) {
  SKIP_WITHOUT_TMUX();
  for (const Document& d : {InOrder(), Shuffled(1)}) {
    e2e::TmuxRun run(25, 80, "", [&d](const std::filesystem::path& dir) {
      e2e::NotFirstStart(dir);
      reliability::WriteBytes(dir / "HANDBUCH.TXT", d.bytes);
    });
    const auto key = [](pc::Key k) { return [k](host::HeadlessHost& h) { h.Key(k); }; };
    const std::vector<e2e::Step> steps = {
        {"F1", [](const e2e::TmuxRun& r) { r.Keys("F1"); }, key(F(1))},
        {"PgDn", [](const e2e::TmuxRun& r) { r.Keys("NPage"); }, key(kPgDn)},
        {"Ctrl+PgDn", [](const e2e::TmuxRun& r) { r.Keys("C-NPage"); }, key(kCtrlPgDn)},
        {"help", [](const e2e::TmuxRun& r) { r.Keys("F1"); }, key(F(1))},
    };
    const std::vector<e2e::Expected> shown = e2e::ShowsAsOnThePc(run, steps);
    // The pages did hold the bytes that have no printable ASCII form.
    int controls = 0;
    for (const pc::Cell& cell : shown[1].frame.cells) controls += cell.ch < 32 || cell.ch >= 127;
    EXPECT_GT(controls, 100) << d.name << "\n" << shown[1].dump;
  }
}

}  // namespace
