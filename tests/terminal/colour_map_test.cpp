/*
 * Checks the path from a PC attribute byte to the escape sequence a terminal receives.
 * pc::StyleFor splits the attribute into foreground, background and underline, DepthFor picks a
 * colour depth from the terminal's description, and AppendSgr writes the sequence for that depth.
 * Expected styles and palettes come from the tables in pcfacts, so the code under test is not
 * measured against itself. The cases share no state.
 */
#include "zebmenu/host/terminal/internal/colour_map.h"

#include <gtest/gtest.h>

#include "tests/terminal/pc_colours.h"

using namespace zeb;

namespace {

using host::term::ColourDepth;
using pc::Style;

// Takes the look from pcfacts rather than pc::StyleFor, so a mistake in StyleFor cannot hide one
// in AppendSgr.
Style InColour(std::uint8_t attr) {
  const pcfacts::Look look = pcfacts::LookOf(attr, false, false);
  return Style{look.fg, look.bg, look.underline};
}

TEST(ColourMap, DepthComesFromTerminfoUnlessColortermSaysTruecolour) {
  struct Case {
    int colours;
    const char* colorterm;
    const char* term;
    ColourDepth depth;
  };
  // A huge colour count alone gives only the 256 palette; true colour needs COLORTERM to be
  // "truecolor" or "24bit", and then it wins even over 8 colours on "linux". With 8 colours the
  // terminal name decides: "xterm" gets sixteen, "xterm-mono" does not.
  for (const Case c : {Case{256, nullptr, "xterm-256color", ColourDepth::Palette256},
                       {16777216, nullptr, nullptr, ColourDepth::Palette256},
                       {88, "", nullptr, ColourDepth::Sixteen},
                       {16, nullptr, nullptr, ColourDepth::Sixteen},
                       {8, nullptr, "linux", ColourDepth::Eight},
                       {8, nullptr, "xterm", ColourDepth::Sixteen},
                       {8, nullptr, "xterm-mono", ColourDepth::Eight},
                       {-1, nullptr, nullptr, ColourDepth::NoColour},
                       {8, "truecolor", "linux", ColourDepth::TrueColour},
                       {256, "24bit", nullptr, ColourDepth::TrueColour},
                       {256, "yes", nullptr, ColourDepth::Palette256}}) {
    EXPECT_EQ(host::term::DepthFor(c.colours, c.colorterm, c.term), c.depth)
        << c.colours << " " << (c.colorterm ? c.colorterm : "(unset)");
  }
}

// The colours sent are the VGA's, and in 256 colours the nearest of the fixed xterm palette.
TEST(ColourMap, VgaColoursAndTheNearestFixedXtermColours) {
  for (std::size_t pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(pc::kVgaRgb[pc], pcfacts::kVgaPalette[pc]) << "PC colour " << pc;
    EXPECT_EQ(host::term::kXterm256[pc], pcfacts::kNearestXterm[pc]) << "PC colour " << pc;
  }
}

// PC colours keep blue in bit 0 and red in bit 2, ANSI the reverse; bit 3, brightness, stays. So 3
// (cyan) becomes 6 and 9 becomes 12.
TEST(ColourMap, AnsiOrderSwapsRedAndBlue) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(host::term::AnsiIndex(pc), expected[pc]) << pc;
}

TEST(ColourMap, YellowOnBlueAtEveryDepth) {
  const Style style{14, 1, false};
  struct Case {
    ColourDepth depth;
    const char* sgr;
  };
  for (const Case c : {Case{ColourDepth::Palette256, "\x1b[0;38;5;227;48;5;19m"},
                       {ColourDepth::TrueColour, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
                       {ColourDepth::Sixteen, "\x1b[0;93;44m"},
                       {ColourDepth::Eight, "\x1b[0;1;33;44m"}}) {
    std::string out;
    // With no previous style the sequence starts with a reset, 0. At sixteen colours yellow 14 is
    // ANSI 11, sent as 93; at eight it becomes bold plus 33.
    host::term::AppendSgr(out, nullptr, style, c.depth);
    EXPECT_EQ(out, c.sgr);
  }
}

TEST(ColourMap, ChangesSendOnlyWhatDiffers) {
  struct Case {
    std::uint8_t from, to;
    ColourDepth depth;
    const char* sgr;
  };
  // At eight colours brightness exists only as bold: 1Eh to 16h goes from yellow to brown, both
  // ANSI 3, so only bold changes. From 17h to 9Fh the background goes from 1 to 9, which both show
  // as 44, and nothing is sent for it.
  for (const Case c : {Case{0x1E, 0x1F, ColourDepth::Palette256, "\x1b[38;5;231m"},
                       {0x1E, 0x4E, ColourDepth::Palette256, "\x1b[48;5;124m"},
                       {0x1E, 0x1E, ColourDepth::Palette256, ""},
                       {0x1E, 0x16, ColourDepth::Eight, "\x1b[22m"},  // bold off only
                       {0x17, 0x9F, ColourDepth::Eight, "\x1b[1m"},   // bright bg looks dark
                       {0x70, 0xF0, ColourDepth::Sixteen, "\x1b[107m"}}) {
    std::string out;
    const Style from = InColour(c.from);
    host::term::AppendSgr(out, &from, InColour(c.to), c.depth);
    EXPECT_EQ(out, c.sgr) << std::hex << int(c.from) << " -> " << int(c.to);
  }
}

// CEh has background nibble 12; when bit 7 means blinking it is taken out, leaving 12 - 8 = 4.
TEST(ColourMap, BitSevenBrightensTheBackgroundUnlessItBlinks) {
  EXPECT_EQ(pc::StyleFor(0xCE, false, false), (Style{14, 12, false}));
  EXPECT_EQ(pc::StyleFor(0xCE, false, true), (Style{14, 4, false}));
}

TEST(ColourMap, MonochromeAdapterShowsItsFiveLooks) {
  struct Case {
    std::uint8_t attr;
    Style style;
  };
  for (const Case c : {Case{0x07, {7, 0, false}},  // normal
                       {0x0F, {15, 0, false}},     // bright
                       {0x01, {7, 0, true}},       // underlined
                       {0x09, {15, 0, true}},
                       {0x70, {0, 7, false}},      // inverse
                       {0x00, {0, 0, false}},      // hidden
                       {0x1E, {15, 0, false}}}) {  // colours it does not have: bright
    EXPECT_EQ(pc::StyleFor(c.attr, true, false), c.style) << std::hex << int(c.attr);
  }
}

}  // namespace
