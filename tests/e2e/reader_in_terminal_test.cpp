// The file reader of the information menu in the built program in a real terminal (tmux):
// opening a document, scrolling by keys and mouse, the help, the word search across
// documents, printing, and leaving it with the screens behind it intact.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

using e2e::TmuxRun;
namespace fs = std::filesystem;

// The reader's colours.
constexpr std::uint8_t kTitle = 0x1B;
constexpr std::uint8_t kCounter = 0x1C;
constexpr std::uint8_t kText = 0x30;
constexpr std::uint8_t kBar = 0x50;
constexpr std::uint8_t kHit = 0x3F;
constexpr std::uint8_t kBarHit = 0x5F;
constexpr std::uint8_t kKeys = 0x78;
constexpr std::uint8_t kKeyNames = 0x7F;

// The key line as the data file gives it, the key names between "@" marks.
constexpr std::u32string_view kKeyLine =
    U" [@F1@] Hilfe   [@F4@] Drucken   [@F5@] Suchworte   [@F6@] Weitersuchen   [@ESC@] Zurück";

std::u32string Utf32(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0 && i < utf8.size(); --extra) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    out += c;
  }
  return out;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) vt::Model::Utf8For(out, c);
  return out;
}

std::u32string Padded(std::u32string text, std::size_t width = 80) {
  text.resize(width, U' ');
  return text;
}

// A document in the program directory: the lines as stored, each ended by CR LF.
void WriteDocument(const fs::path& dir, const std::string& name,
                   const std::vector<std::string>& lines) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::string Numbered(const char* format, int n) {
  char text[40];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// Checks on one capture of the terminal. The mouse pointer shows one cell in inverted colours
// wherever the program or the last click put it; one such cell is let through.
class Look {
 public:
  explicit Look(vt::Model screen) : screen_(std::move(screen)) {
    if (!screen_.errors().empty()) Fail("capture: " + screen_.errors().front());
  }

  // The characters from (row, col) on, both 1-based.
  Look& Text(int row, int col, std::u32string_view text) {
    for (std::size_t k = 0; k < text.size() && error_.empty(); ++k) {
      const int c = col + static_cast<int>(k);
      if (screen_.at(row - 1, c - 1).ch != text[k]) {
        Fail("row " + std::to_string(row) + " col " + std::to_string(c) + ": expected \"" +
             Utf8(text) + "\" from col " + std::to_string(col) + ", row shows \"" +
             screen_.RowText(row - 1) + "\"");
      }
    }
    return *this;
  }

  Look& Colour(int row, int col, int count, std::uint8_t attr) {
    for (int c = col; c < col + count && error_.empty(); ++c) {
      const vt::Cell& cell = screen_.at(row - 1, c - 1);
      if (Shows(cell, attr)) continue;
      if (!pointerSeen_ && Shows(cell, static_cast<std::uint8_t>((attr & 0x77) ^ 0x77))) {
        pointerSeen_ = true;
        continue;
      }
      char text[160];
      std::snprintf(text, sizeof text,
                    "row %d col %d: %d on %d, expected attribute 0x%02X; the row shows \"%s\"", row,
                    c, cell.fg, cell.bg, attr, screen_.RowText(row - 1).c_str());
      Fail(text);
    }
    return *this;
  }

  Look& Line(int row, int col, std::u32string_view text, std::uint8_t attr) {
    return Text(row, col, text).Colour(row, col, static_cast<int>(text.size()), attr);
  }

  // The reader's frame: the title row in its colour with the counter at column 65, and the
  // key line on the last row with its key names brighter.
  Look& Frame(std::u32string_view title, int current, int count) {
    Line(1, 1, Padded(U" " + std::u32string(title), 64), kTitle);
    Line(1, 65, Utf32("Satz: " + Numbered("%04d", current) + "/" + Numbered("%04d", count)),
         kCounter);
    Colour(1, 80, 1, kTitle);
    std::u32string shown;
    std::vector<bool> named;
    bool marked = false;
    for (const char32_t c : kKeyLine) {
      if (c == U'@') {
        marked = !marked;
        continue;
      }
      shown += c;
      named.push_back(marked);
    }
    Text(25, 1, Padded(shown));
    for (int c = 1; c <= 80; ++c) {
      Colour(25, c, 1, c <= static_cast<int>(named.size()) && named[c - 1] ? kKeyNames : kKeys);
    }
    return *this;
  }

  // A text row: the line padded to 80 columns in its colour, and in the hit colour the
  // columns given as (first column, count).
  Look& Row(int row, std::u32string_view line, std::uint8_t attr,
            const std::vector<std::pair<int, int>>& hits = {}, std::uint8_t hitAttr = 0) {
    Text(row, 1, Padded(std::u32string(line)));
    int col = 1;
    for (const auto& [first, count] : hits) {
      Colour(row, col, first - col, attr);
      Colour(row, first, count, hitAttr);
      col = first + count;
    }
    return Colour(row, col, 81 - col, attr);
  }

  const std::string& error() const { return error_; }

 private:
  static bool Shows(const vt::Cell& cell, std::uint8_t attr) {
    return cell.fg == (attr & 0x0F) && cell.bg == (attr >> 4);
  }
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  vt::Model screen_;
  std::string error_;
  bool pointerSeen_ = false;
};

// Waits until a capture passes the checks; the last failure, with the screen, if none does.
testing::AssertionResult WaitFor(const TmuxRun& run, const std::function<void(Look&)>& checks) {
  const std::string error = run.WaitUntil([&] {
    Look look(run.Screen());
    checks(look);
    return look.error();
  });
  if (error.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << error << "\n" << run.Text();
}

// Empty when both captures show the same characters in the same colours, from firstRow on.
std::string SameScreen(const vt::Model& now, const vt::Model& before, int firstRow = 1) {
  if (!now.errors().empty()) return "capture: " + now.errors().front();
  for (int r = firstRow - 1; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      const vt::Cell& a = now.at(r, c);
      const vt::Cell& b = before.at(r, c);
      if (a.ch != b.ch || a.fg != b.fg || a.bg != b.bg) {
        return "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + ": shows \"" +
               now.RowText(r) + "\", before \"" + before.RowText(r) + "\"";
      }
    }
  }
  return "";
}

testing::AssertionResult WaitForSameScreen(const TmuxRun& run, const vt::Model& before) {
  const std::string error = run.WaitUntil([&] { return SameScreen(run.Screen(), before); });
  if (error.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << error << "\n" << run.Text();
}

// A capture once the terminal has stopped changing, to compare with later.
vt::Model Settled(const TmuxRun& run) {
  vt::Model last = run.Screen();
  for (int k = 0; k < 50; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    vt::Model now = run.Screen();
    if (SameScreen(now, last).empty()) return now;
    last = std::move(now);
  }
  return last;
}

// The start screen, with its bar, is up.
testing::AssertionResult WaitForStart(const TmuxRun& run) {
  return WaitFor(run, [](Look& look) { look.Text(1, 1, U" INSTALL  MENÜFARBEN"); });
}

// Typed into the program as it stands, without tmux reading key names into it.
void Type(const TmuxRun& run, const std::string& utf8) {
  run.Keys("-l " + e2e::Quote(utf8));
}

constexpr std::u32string_view kManual = U"ANLEITUNG        HANDBUCH.TXT";

// The manual opened from the bar with F1: the delivered one, its first page as its readable
// source has it, and then an empty one.
TEST(ReaderInTerminal, FOneOnTheBarOpensTheManual) {
  SKIP_WITHOUT_TMUX();
  {
    TmuxRun run(25, 80, "", e2e::NotFirstStart);
    const std::string manual = e2e::ReadFile(run.dir() / "HANDBUCH.TXT");
    ASSERT_FALSE(manual.empty()) << "the delivered HANDBUCH.TXT is missing";
    int lines = 0;
    for (std::size_t at = 0; (at = manual.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    std::ifstream source(fs::path(KALIDORO_SOURCE_DIR) / "data/documents/handbuch.txt");
    std::vector<std::u32string> page;
    for (std::string line; page.size() < 23 && std::getline(source, line);) {
      // A tab in the source stands for blanks up to the next multiple of 8 columns.
      std::u32string shown;
      for (const char32_t c : Utf32(line)) {
        if (c == U'\t') {
          shown.resize((shown.size() / 8 + 1) * 8, U' ');
        } else {
          shown += c;
        }
      }
      page.push_back(shown);
    }
    ASSERT_EQ(page.size(), 23u);

    run.Go();
    ASSERT_TRUE(WaitForStart(run));
    run.Keys("F1");
    EXPECT_TRUE(WaitFor(run, [&](Look& look) {
      look.Frame(kManual, 1, lines);
      for (int row = 2; row <= 24; ++row) {
        look.Row(row, page[static_cast<std::size_t>(row - 2)], row == 2 ? kBar : kText);
      }
    }));
  }
  {
    TmuxRun run(25, 80, "", [](const fs::path& dir) {
      e2e::NotFirstStart(dir);
      std::ofstream(dir / "HANDBUCH.TXT", std::ios::binary | std::ios::trunc);
    });
    run.Go();
    ASSERT_TRUE(WaitForStart(run));
    run.Keys("F1");
    const auto blankPage = [](int current, int barRow) {
      return [=](Look& look) {
        look.Frame(kManual, current, 0);
        for (int row = 2; row <= 24; ++row) look.Row(row, U"", row == barRow ? kBar : kText);
      };
    };
    EXPECT_TRUE(WaitFor(run, blankPage(1, 2)));
    // The bar goes over the rows below the text, and the counter with it; the whole text fits
    // on the page, so there is nothing to page to.
    run.Keys("End");
    EXPECT_TRUE(WaitFor(run, blankPage(23, 24)));
    run.Keys("C-NPage");
    run.Keys("NPage");
    run.Keys("Up");
    EXPECT_TRUE(WaitFor(run, blankPage(22, 23)));
  }
}

// A hundred numbered lines: the keys and clicks that move the bar and the page.
TEST(ReaderInTerminal, KeysClicksAndTheWheelMoveTheBarAndThePage) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    std::vector<std::string> lines;
    for (int n = 1; n <= 100; ++n) lines.push_back(Numbered("Zeile %03d", n));
    WriteDocument(dir, "HANDBUCH.TXT", lines);
  });
  struct Step {
    std::string what;
    std::function<void(const TmuxRun&)> send;
    int current, top;  // the bar's row follows: current - top + 2
  };
  const auto key = [](const char* name) { return [name](const TmuxRun& r) { r.Keys(name); }; };
  const auto click = [](int row, int col) {
    return [row, col](const TmuxRun& r) { r.Click(row, col); };
  };
  // A notch of the wheel as terminals report it: a press of button 4 (away) or 5 (towards).
  const auto wheel = [](int button) {
    return [button](const TmuxRun& r) { r.Bytes("\x1b[<" + std::to_string(button) + ";40;10M"); };
  };
  const std::vector<Step> steps = {
      {"the wheel turned towards the user a notch", wheel(65), 4, 1},
      {"and back", wheel(64), 1, 1},
      {"Down", key("Down"), 2, 1},
      {"End", key("End"), 23, 1},
      {"Down on the last row scrolls", key("Down"), 24, 2},
      {"and again, in the region the last scroll left", key("Down"), 25, 3},
      {"PgDn", key("NPage"), 47, 25},
      {"Home", key("Home"), 25, 25},
      {"Up on the first row scrolls", key("Up"), 24, 24},
      {"and again", key("Up"), 23, 23},
      {"Ctrl+PgDn", key("C-NPage"), 100, 78},
      {"PgDn on the last page", key("NPage"), 100, 78},
      {"Down on the last line", key("Down"), 100, 78},
      {"PgUp", key("PPage"), 78, 56},
      {"click on row 10", click(10, 40), 64, 56},
      {"click on the title row", click(1, 40), 64, 56},
      {"Ctrl+PgUp", key("C-PPage"), 1, 1},
      {"Up on the first line", key("Up"), 1, 1},
      {"PgUp on the first page", key("PPage"), 1, 1},
      {"click on the last text row", click(24, 80), 23, 1},
  };
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  run.Keys("F1");
  const auto page = [](int current, int top) {
    return [=](Look& look) {
      look.Frame(kManual, current, 100);
      for (int row = 2; row <= 24; ++row) {
        look.Row(row, Utf32(Numbered("Zeile %03d", top + row - 2)),
                 row == current - top + 2 ? kBar : kText);
      }
    };
  };
  ASSERT_TRUE(WaitFor(run, page(1, 1)));
  for (const Step& step : steps) {
    step.send(run);
    ASSERT_TRUE(WaitFor(run, page(step.current, step.top))) << "after " << step.what;
  }
}

// F1 in the reader, or a click on its button in the key line, opens the reader's help over
// the page; ESC, the close mark and the right button take it away again.
TEST(ReaderInTerminal, TheHelpOpensOverThePageAndLeavesItAsItWas) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    std::vector<std::string> lines;
    for (int n = 1; n <= 40; ++n) lines.push_back(Numbered("Zeile %d", n));
    WriteDocument(dir, "HANDBUCH.TXT", lines);
  });
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  run.Keys("F1");
  ASSERT_TRUE(
      WaitFor(run, [](Look& look) { look.Frame(kManual, 1, 40).Row(2, U"Zeile 1", kBar); }));
  const vt::Model page = run.Screen();
  // 74 columns wide from column 4, as high as its 19 lines and the frame, from row 2; the
  // shadow two columns wide below and to the right.
  const auto help = [](Look& look) {
    look.Line(2, 4, U"◙", 0x20)
        .Line(2, 5, U"══════", 0x20)
        .Line(2, 34, U"DER DATEI-LESER", 0x2F)
        .Line(2, 77, U"╕", 0x20)
        .Line(4, 29, U"So blättern Sie im Text:", 0x2F)
        .Line(6, 7, U"[HOCH] [RUNTER]         eine Zeile nach oben oder unten", 0x2F)
        .Line(19, 7, U"ein Klick auf eine Taste der unteren Zeile wirkt wie diese Taste,", 0x2F)
        .Line(3, 4, U"│", 0x20)
        .Line(22, 4, U"╘═[ESC]", 0x20)
        .Line(22, 77, U"╛", 0x20)
        .Colour(23, 7, 73, 0x08)
        .Colour(12, 78, 2, 0x08)
        .Colour(23, 4, 3, kText);
  };
  const std::vector<std::pair<std::string, std::function<void()>>> openAndClose = {
      {"F1, ESC", [&] { run.Keys("F1"); }},
      {"[F1], the close mark", [&] { run.Click(25, 3); }},
      {"[F1], right button", [&] { run.Click(25, 4); }},
  };
  const std::vector<std::function<void()>> closes = {
      [&] { run.Keys("Escape"); }, [&] { run.Click(2, 4); }, [&] { run.Click(12, 40, 2); }};
  for (std::size_t k = 0; k < openAndClose.size(); ++k) {
    openAndClose[k].second();
    ASSERT_TRUE(WaitFor(run, help)) << openAndClose[k].first;
    closes[k]();
    ASSERT_TRUE(WaitForSameScreen(run, page)) << openAndClose[k].first;
  }
}

// Two words typed in small letters, the search over the manual with F6, and on into the
// next document of the menu.
TEST(ReaderInTerminal, SearchWordsAreFoundAndColouredAndTheSearchGoesOnInTheNextDocument) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    std::vector<std::string> manual(30, "nichts zu finden");
    manual[0] = "Apfel schon in der ersten Zeile";
    manual[5] = "Ein gr\x81ner Apfel und ein APFEL";
    manual[8] = "Der Apfelbaum";
    WriteDocument(dir, "HANDBUCH.TXT", manual);
    std::vector<std::string> news(10, "leer");
    news[0] = "Gr\x9an vorn";
    news[3] = "Noch ein GR\x81NER Baum";
    WriteDocument(dir, "NEUERUNG.TXT", news);
  });
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  run.Keys("F1");
  ASSERT_TRUE(WaitFor(run, [](Look& look) { look.Frame(kManual, 1, 30); }));
  const vt::Model page = Settled(run);

  // The entry: 7 x 34 in the middle of the screen, the fields on its rows 3 to 5 from its
  // column 3, the field being edited brighter. Without words F6 asks for them, and the entry
  // left empty looks for nothing.
  const auto entry = [](Look& look) {
    look.Line(10, 24, U"╔═", 0x1F)
        .Line(10, 26, U"SUCHWORTE EINGEBEN /(ESC)=ENDE", 0x1E)
        .Line(16, 24, U"╚", 0x1F)
        .Line(12, 26, Padded(U"", 30), 0x7F)
        .Text(13, 26, Padded(U"", 30));
  };
  run.Keys("F6");
  ASSERT_TRUE(WaitFor(run, entry));
  run.Keys("Escape");
  ASSERT_TRUE(WaitForSameScreen(run, page));
  ASSERT_EQ(SameScreen(Settled(run), page), "") << "the entry came back";
  run.Keys("F5");
  ASSERT_TRUE(WaitFor(run, entry));
  Type(run, "apfel");
  ASSERT_TRUE(WaitFor(run, [](Look& look) { look.Line(12, 26, Padded(U"APFEL", 30), 0x7F); }));
  run.Keys("Down");
  ASSERT_TRUE(WaitFor(run, [](Look& look) { look.Line(13, 26, Padded(U"", 30), 0x7F); }));
  Type(run, "grün");
  ASSERT_TRUE(WaitFor(run, [](Look& look) { look.Line(13, 26, Padded(U"GRÜN", 30), 0x7F); }));

  // ESC searches from line 2 on: the first hit is line 6, on the first row and under the bar.
  const std::u32string line6 = U"Ein grüner Apfel und ein APFEL";
  const std::u32string line9 = U"Der Apfelbaum";
  const std::vector<std::pair<int, int>> hits6 = {{5, 4}, {12, 5}, {26, 5}};
  const std::vector<std::pair<int, int>> hits9 = {{5, 5}};
  run.Keys("Escape");
  EXPECT_TRUE(WaitFor(run, [&](Look& look) {
    look.Frame(kManual, 6, 30)
        .Row(2, line6, kBar, hits6, kBarHit)
        .Row(4, U"nichts zu finden", kText)
        .Row(5, line9, kText, hits9, kHit);
  }));
  run.Keys("F6");
  EXPECT_TRUE(WaitFor(run, [&](Look& look) {
    look.Frame(kManual, 9, 30).Row(2, line9, kBar, hits9, kBarHit);
    for (int row = 3; row <= 23; ++row) look.Row(row, U"nichts zu finden", kText);
    look.Row(24, U"", kText);
  }));

  // Nothing more in this document: the question, in the middle of the screen.
  run.Keys("F6");
  EXPECT_TRUE(WaitFor(run, [](Look& look) {
    look.Line(13, 25, U"In nächster Datei weitersuchen ?", 0x5E)
        .Text(15, 25, U"[JA] [NEIN]")
        .Line(11, 24, U"═", 0x50);
  }));
  run.Keys("j");
  EXPECT_TRUE(WaitFor(run, [](Look& look) {
    look.Frame(U"NEUERUNGEN       NEUERUNG.TXT", 4, 10)
        .Row(2, U"Noch ein GRüNER Baum", kBar, {{10, 4}}, kBarHit)
        .Row(3, U"leer", kText);
  }));
}

// F4 asks first; answered J, the printer gets every line expanded and padded to 80 columns
// with its line end, and a form feed after the last; the status row names the file.
TEST(ReaderInTerminal, PrintingSendsEveryLineEightyWide) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    WriteDocument(dir, "HANDBUCH.TXT",
                  {"Gr\x81\xe1"
                   "e aus M\x81nchen",
                   "A\x05-B", std::string("\x02\x64=", 3)});
  });
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  run.Keys("F1");
  ASSERT_TRUE(WaitFor(
      run, [](Look& look) { look.Frame(kManual, 1, 3).Row(2, U"Grüße aus München", kBar); }));
  const vt::Model page = run.Screen();
  const auto question = [](Look& look) {
    look.Line(13, 22, U"DATEI MIT 3 ZEILEN WIRKLICH DRUCKEN ?", 0x5E).Text(15, 22, U"[JA] [NEIN]");
  };
  const fs::path printed = run.dir() / "printer.out";

  run.Keys("F4");
  ASSERT_TRUE(WaitFor(run, question));
  run.Keys("n");
  ASSERT_TRUE(WaitForSameScreen(run, page));
  EXPECT_EQ(e2e::ReadFile(printed), "");

  run.Keys("F4");
  ASSERT_TRUE(WaitFor(run, question));
  run.Keys("j");
  const std::string expected =
      "Gr\x81\xe1"
      "e aus M\x81nchen" +
      std::string(63, ' ') + "\r\n" + "A-----B" + std::string(73, ' ') + "\r\n" +
      std::string(80, '=') + "\r\n\f\r\n";
  EXPECT_EQ(run.WaitUntil([&] {
    return e2e::ReadFile(printed).size() >= expected.size() ? "" : "not printed yet";
  }),
            "");
  EXPECT_EQ(e2e::ReadFile(printed), expected);
  // The key line gives way to where the print went, until the next key.
  EXPECT_TRUE(WaitFor(
      run, [](Look& look) { look.Line(25, 1, Padded(U" gedruckt in printer.out"), 0x70); }));
  run.Keys("Home");
  EXPECT_TRUE(WaitForSameScreen(run, page));
}

// Every character a line can hold shows as its glyph: the codes below 32 come as runs of one
// (all but the line ends 10 and 13 and the file end 26), 0, 1 and 127 as themselves; a tab
// and a form feed stored in a line are counts, and ⌐ and ¬ are read as blanks.
TEST(ReaderInTerminal, ControlCodesInALineShowAsTheirGlyphs) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    std::string low = "0-15:";
    for (int b = 0; b < 16; ++b) {
      if (b != 10 && b != 13) low += std::string("\x02\x01", 2) + static_cast<char>(b);
    }
    std::string high = "16-31:";
    for (int b = 16; b < 32; ++b) {
      if (b != 26) high += std::string("\x02\x01", 2) + static_cast<char>(b);
    }
    WriteDocument(dir, "HANDBUCH.TXT",
                  {low, high, std::string("so:\x00\x01\x7f\xa9\xaa|", 9), "\t*\f#"});
  });
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  run.Keys("F1");
  EXPECT_TRUE(WaitFor(run, [](Look& look) {
    look.Frame(kManual, 1, 4)
        .Row(2, U"0-15: ☺☻♥♦♣♠•◘○♂♀♫☼", kBar)
        .Row(3, U"16-31:►◄↕‼¶§▬↨↑↓←∟↔▲▼", kText)
        .Row(4, U"so: ☺⌂  |", kText)
        .Row(5, U"*********############", kText);
  }));
}

// ESC leaves the reader for the information menu as it was, and ESC there leaves the bar as
// it was before the menu opened.
TEST(ReaderInTerminal, EscBringsBackTheMenuAndThenTheBar) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const fs::path& dir) {
    e2e::NotFirstStart(dir);
    WriteDocument(dir, "HANDBUCH.TXT", {"Nur eine Zeile"});
  });
  run.Go();
  ASSERT_TRUE(WaitForStart(run));
  const vt::Model start = Settled(run);
  // The information item highlighted on the bar as the first item is at the start, then its
  // pull-down, then the manual from it.
  for (int k = 0; k < 3; ++k) run.Keys("Right");
  ASSERT_EQ(run.WaitUntil([&] {
    const vt::Model now = run.Screen();
    const bool moved =
        now.at(0, 33).fg == start.at(0, 2).fg && now.at(0, 33).bg == start.at(0, 2).bg;
    return moved ? "" : "PRODUKTINFO not highlighted: " + run.Text();
  }),
            "");
  const vt::Model bar = Settled(run);
  run.Keys("Enter");
  ASSERT_EQ(run.WaitUntil([&] {
    return run.Text().find("ANLEITUNG        HANDBUCH.TXT") != std::string::npos ? "" : "no menu";
  }),
            "");
  const vt::Model menu = Settled(run);
  run.Keys("Enter");
  ASSERT_TRUE(
      WaitFor(run, [](Look& look) { look.Frame(kManual, 1, 1).Row(2, U"Nur eine Zeile", kBar); }));
  run.Keys("Escape");
  EXPECT_TRUE(WaitForSameScreen(run, menu));
  run.Keys("Escape");
  EXPECT_TRUE(WaitForSameScreen(run, bar));
  // Below the bar, the start screen.
  EXPECT_EQ(SameScreen(run.Screen(), start, 2), "");
}

}  // namespace
