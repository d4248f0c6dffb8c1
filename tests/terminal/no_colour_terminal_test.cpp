// A terminal that terminfo describes without colours (vt100, xterm-mono): the screen shows in
// bold, underline and reverse video, and no colour code ever goes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zebmenu/host/terminal/internal/colour_map.h"
#include "zebmenu/host/terminal/internal/screen_writer.h"

using namespace zeb;

namespace {

using host::term::ColourDepth;
using host::term::Frame;
using host::term::ScreenWriter;

struct Look {
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

// What a VT100 makes of the writer's bytes: each cell's character and look. Any SGR code other
// than the four it knows is an error.
struct Vt100 {
  std::vector<Look> looks = std::vector<Look>(50 * 80);
  std::vector<char> chars = std::vector<char>(50 * 80, ' ');
  std::vector<std::string> errors;

  void Feed(const std::string& bytes) {
    Look pen;
    int row = 0, col = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\r') {
        col = 0;
      } else if (c == '\n') {
        ++row;
      } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
        const std::string params = bytes.substr(i + 2, end - i - 2);
        const char final = end < bytes.size() ? bytes[end] : '\0';
        std::vector<int> p(1, 0);
        for (const char d : params) {
          if (d == ';') {
            p.push_back(0);
          } else if (d >= '0' && d <= '9') {
            p.back() = p.back() * 10 + (d - '0');
          }
        }
        if (final == 'm') {
          for (const int v : p) {
            if (v == 0)
              pen = Look{};
            else if (v == 1)
              pen.bold = true;
            else if (v == 4)
              pen.underline = true;
            else if (v == 7)
              pen.reverse = true;
            else
              errors.push_back("SGR " + params);
          }
        } else if (final == 'H') {
          row = std::max(p[0], 1) - 1;
          col = (p.size() > 1 ? std::max(p[1], 1) : 1) - 1;
        } else if (final == 'C') {
          col += std::max(p[0], 1);
        }
        i = end;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // The first byte of a glyph; the rest of a UTF-8 sequence takes no cell.
        if (row < 50 && col < 80) {
          looks[row * 80 + col] = pen;
          chars[row * 80 + col] = c;
        }
        ++col;
      }
    }
  }
};

TEST(NoColourTerminal, TerminfoWithoutColoursIsTakenAtItsWord) {
  struct Case {
    int colours;
    const char* colorterm;
    const char* term;
  };
  // An outer terminal's COLORTERM does not make a vt100 understand colour codes.
  for (const Case c :
       {Case{-1, nullptr, "vt100"}, {-1, nullptr, "xterm-mono"}, {-1, "truecolor", "vt100"}}) {
    EXPECT_EQ(host::term::DepthFor(c.colours, c.colorterm, c.term), ColourDepth::NoColour)
        << c.term << " " << (c.colorterm ? c.colorterm : "");
  }
}

// The looks the PC colours ask for, cell by cell, and what changing between them sends.
TEST(NoColourTerminal, PcColoursShowAsBoldUnderlineAndReverse) {
  struct Case {
    std::uint8_t attr;
    bool mono;  // the monochrome adapter's attributes
    Look look;
    const char* what;
  };
  const std::vector<Case> cases = {
      {0x07, false, {}, "grey on black"},
      {0x70, false, {false, false, true}, "black on grey: the desktop"},
      {0x30, false, {false, false, true}, "black on cyan: the status line"},
      {0xF4, false, {false, false, true}, "red on bright white: the title"},
      {0x1E, false, {true, false, false}, "yellow on blue"},
      {0x4F, false, {true, false, false}, "white on red"},
      {0x7C, false, {true, false, true}, "light red on grey: a hotkey in a bar"},
      {0x08, false, {}, "dark grey on black: a shadow"},
      {0x17, false, {}, "grey on blue"},
      {0x01, true, {false, true, false}, "underlined"},
      {0x09, true, {true, true, false}, "bright underlined"},
      {0x70, true, {false, false, true}, "inverse"},
      {0x0F, true, {true, false, false}, "bright"},
  };
  Frame colour;
  Frame mono;
  mono.mono = true;
  colour.cells.fill(pc::Cell{' ', 0x07});
  mono.cells.fill(pc::Cell{' ', 0x07});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each case twice, in two rows and two orders, so that every change between two of them
    // is sent once.
    for (Frame* frame : {&colour, &mono}) {
      if (frame->mono != cases[i].mono) continue;
      frame->at(0, static_cast<int>(i)) = pc::Cell{'A', cases[i].attr};
      frame->at(1, static_cast<int>(cases.size() - 1 - i)) = pc::Cell{'B', cases[i].attr};
    }
  }
  for (const Frame* frame : {&colour, &mono}) {
    ScreenWriter writer(ColourDepth::NoColour);
    Vt100 terminal;
    terminal.Feed(writer.Render(*frame));
    EXPECT_EQ(terminal.errors, std::vector<std::string>{});
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (frame->mono != cases[i].mono) continue;
      const int col = static_cast<int>(i);
      EXPECT_EQ(terminal.chars[col], 'A') << cases[i].what;
      EXPECT_EQ(terminal.looks[col], cases[i].look) << cases[i].what;
      EXPECT_EQ(terminal.looks[80 + static_cast<int>(cases.size()) - 1 - col], cases[i].look)
          << cases[i].what;
    }
  }
}

// A whole screen of every character and attribute, then every cell changed: only the codes a
// VT100 knows, whatever colours come and go.
TEST(NoColourTerminal, NoColourCodeEverGoesOut) {
  for (const bool mono : {false, true}) {
    Frame frame;
    frame.rows = 50;
    frame.termRows = 50;
    frame.mono = mono;
    for (int i = 0; i < 50 * 80; ++i) {
      frame.cells[i] =
          pc::Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i * 7) % 256)};
    }
    ScreenWriter writer(ColourDepth::NoColour);
    Vt100 terminal;
    terminal.Feed(writer.Render(frame));
    for (int i = 0; i < 50 * 80; ++i) {
      frame.cells[i].attr = static_cast<std::uint8_t>((i * 11 + 3) % 256);
    }
    terminal.Feed(writer.Render(frame));
    EXPECT_EQ(terminal.errors, std::vector<std::string>{}) << mono;
  }
}

}  // namespace
