/*
 * Builds PSF console fonts in memory, writes them to a temporary directory and checks how
 * LoadConsoleFont and FindConsoleFont arrange them into code page 437 order. A FontPlan goes
 * through Psf, and through Gzip where packing matters, and TempDir turns the bytes into a path for
 * the loader. The made-up glyphs carry their own number and their font's mark in their pixel rows,
 * so GlyphShown and MarkShown can tell from the loaded bits alone which glyph of which font ended
 * up at a character. The last test reads the fonts installed on the machine instead and is skipped
 * where their directory is absent.
 */
#include "zebmenu/host/vga/console_font.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/vga/temp_dir.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using host::vga::ConsoleFont;
using host::vga::FindConsoleFont;
using host::vga::LoadConsoleFont;
using host::vga::MissingGlyphs;

// What a glyph's Unicode table entry lists: single code points, then sequences.
struct Entry {
  std::vector<char32_t> codes;
  // The default lets a table line such as {5, {{0x2588}}} give code points alone.
  std::vector<std::vector<char32_t>> sequences = {};
};
using Table = std::map<int, Entry>;  // glyphs left out list nothing

// A font made up for a test. Glyph g has its number in rows 0 and 1 (row 1 with bit 7 set, so
// that no glyph is blank) and `mark` in the rows below, which identifies the font.
struct FontPlan {
  int version = 2;
  // In PSF 1 the header has just one bit for the count, set for 512, while Psf writes exactly this
  // many glyphs; another number would make header and data disagree.
  int glyphs = 256;  // PSF 1: 256 or 512
  int width = 8;     // PSF 2 only
  // At least 3 if the mark is to be read back, since rows 0 and 1 hold the glyph number.
  int height = 4;
  std::uint8_t mark = 0x5A;
  // No value means no table and a cleared table flag. An empty Table is different: the flag is set
  // and each glyph gets an entry that lists nothing.
  std::optional<Table> table = std::nullopt;
};

void PutLe32(std::string& out, std::uint32_t v) {
  // Lowest byte first, the cast dropping the higher bits: 0x12345678 becomes 78 56 34 12.
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

void PutUtf8(std::string& out, char32_t c) {
  // Covers code points up to FFFFh in one to three bytes; there is no four-byte form. U+2588 takes
  // the last branch: 2 gives E2, 16h gives 96 and 08h gives 88.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Psf(const FontPlan& f) {
  // Rows are padded to whole bytes: 6 or 8 pixels take one byte, 9 take two. The width must be at
  // least 1, because the padding below appends rowBytes - 1 bytes; the zero-width case of the
  // damaged files is made by patching a finished header instead.
  const int rowBytes = (f.width + 7) / 8;
  std::string out;
  if (f.version == 1) {
    out = {0x36, 0x04};
    // Bit 0 says 512 glyphs rather than 256, bit 1 that a Unicode table follows the glyphs.
    out += static_cast<char>((f.glyphs == 512 ? 0x01 : 0) | (f.table ? 0x02 : 0));
    // PSF 1 stores no width, its glyphs being eight pixels wide, so a version 1 plan has to keep
    // the default width.
    out += static_cast<char>(f.height);
  } else {
    out = "\x72\xb5\x4a\x86";
    // After the four magic bytes come version, header size, flags, glyph count, bytes per glyph,
    // height and width, four bytes each: 4 + 7 * 4 = 32, the header size given here. The offsets
    // patched in the test of damaged files follow from this order, for example 16 for the glyph
    // count and 28 for the width.
    for (const int field :
         {0, 32, f.table ? 1 : 0, f.glyphs, f.height * rowBytes, f.height, f.width}) {
      PutLe32(out, static_cast<std::uint32_t>(field));
    }
  }
  for (int g = 0; g < f.glyphs; ++g) {
    for (int y = 0; y < f.height; ++y) {
      // The number is split over two rows because a font may have 512 glyphs. Glyph 300 is 12Ch,
      // so row 0 is 2Ch and row 1 is 80h | 1 = 81h.
      const int row = y == 0 ? g & 0xFF : y == 1 ? 0x80 | g >> 8 : f.mark;
      out += static_cast<char>(row);
      out.append(rowBytes - 1, '\0');
    }
  }
  if (!f.table) return out;
  // PSF 1 tables hold 16-bit little-endian values, separators included. PSF 2 tables hold UTF-8,
  // in which the bytes FEh and FFh never occur, so FFFEh and FFFFh can be cut down to those single
  // bytes.
  const auto put = [&](char32_t c) {
    if (f.version == 1) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    } else if (c >= 0xFFFE) {
      out += static_cast<char>(c & 0xFF);  // the separators are single bytes in UTF-8 tables
    } else {
      PutUtf8(out, c);
    }
  };
  // Entries carry no glyph number; their position is what ties them to a glyph. A glyph missing
  // from the map therefore still needs its terminator, or all later entries would move down by
  // one.
  for (int g = 0; g < f.glyphs; ++g) {
    if (const auto it = f.table->find(g); it != f.table->end()) {
      for (const char32_t c : it->second.codes) put(c);
      for (const auto& sequence : it->second.sequences) {
        // The marker precedes each sequence, which both ends the single code points and separates
        // one sequence from the next.
        put(0xFFFE);
        for (const char32_t c : sequence) put(c);
      }
    }
    put(0xFFFF);
  }
  return out;
}

std::string Gzip(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // format.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so the one call with Z_FINISH has room to reach
  // Z_STREAM_END. The surplus is cut off afterwards by total_out.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  // zlib declares its input pointer non-const, but deflate only reads through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Which test glyph a character shows (-1: blank), and the mark of the font it came from.
int GlyphShown(const ConsoleFont& font, int ch) {
  // Reverses the numbering done in Psf: rows 2Ch and 81h give (1 << 8) | 2Ch = 300. Bit 7 of row 1
  // tells glyph 0 (00h, 80h) from a blank character (00h, 00h).
  const std::uint8_t low = font.bits[ch * font.height], high = font.bits[ch * font.height + 1];
  return high == 0 ? -1 : (high & 0x7F) << 8 | low;
}
std::uint8_t MarkShown(const ConsoleFont& font, int ch) {
  // Row 2 is the first one below the glyph number. The font must be at least three rows high, or
  // this would read from the next character.
  return font.bits[ch * font.height + 2];
}

// Every character listed on its own glyph, in code page 437 order, except those lacking.
Table Cp437Table(const std::set<int>& lacking = {}) {
  Table table;
  // Starts at 1 because character 0 stays blank under a table whatever is listed for it.
  for (int ch = 1; ch < 256; ++ch) {
    // The glyph number equals the character code, so GlyphShown returns the character itself when
    // nothing was moved. A lacking character's glyph is still in the file, but its entry is empty.
    if (!lacking.contains(ch)) table[ch] = {{pc::Cp437ToUnicode(static_cast<std::uint8_t>(ch))}};
  }
  return table;
}

// One table holds all the rules at once, and it must give the same result in both PSF versions,
// packed or not. Glyph numbers are chosen unlike the character codes, so a loader that ignored the
// table would fail.
TEST(ConsoleFont, UnicodeTablePutsGlyphsInCodePage437Order) {
  const Table table = {
      {5, {{0x2588}}},                       // █ DBh
      {7, {{0x0041}}},                       // A
      {9, {{0x263A, 0x00A0}}},               // ☺ 01h and the no-break space FFh
      {10, {{}, {{0x0061, 0x0308}}}},        // only a sequence: 'a' stays blank
      {11, {{0x0000}}},                      // character 0 is blank whatever the font says
      {12, {{0x0042}, {{0x0062, 0x0301}}}},  // B, its sequence passed over
      {13, {{0x0042, 0x00C4}}},              // B again (glyph 12 keeps it) and Ä 8Eh
      {255, {{0x2502}}},                     // │ B3h
      {300, {{0x00DC}}},                     // Ü 9Ah
  };
  TempDir dir;
  for (const int version : {1, 2}) {
    for (const bool packed : {false, true}) {
      SCOPED_TRACE("PSF " + std::to_string(version) + (packed ? " gzip" : ""));
      // 512 glyphs, because the table refers to glyph 300, which a 256-glyph font would not have.
      const std::string bytes = Psf({.version = version, .glyphs = 512, .table = table});
      // Named as though unpacked: the contents decide.
      const std::string path = dir.Write("font.psf", packed ? Gzip(bytes) : bytes);
      std::string error;
      const auto font = LoadConsoleFont(path, error);
      ASSERT_TRUE(font) << error;
      EXPECT_EQ(font->source, path);
      EXPECT_EQ(font->height, 4);
      // The loaded font has 256 characters of one byte per row, however many glyphs the file had.
      EXPECT_EQ(font->bits.size(), 256u * 4);
      const std::map<int, int> expected = {{0xDB, 5},   {'A', 7},   {0x01, 9}, {0xFF, 9},
                                           {'a', -1},   {0x00, -1}, {'B', 12}, {0x8E, 13},
                                           {0xB3, 255}, {0x9A, 300}};
      for (const auto& [ch, glyph] : expected) EXPECT_EQ(GlyphShown(*font, ch), glyph) << ch;
      // Everything but character 0 and the eight listed ones.
      EXPECT_EQ(MissingGlyphs(*font), 256 - 1 - 8);
      // Character 0 is blank yet not counted as missing, while 'a', listed only within a sequence,
      // is.
      EXPECT_TRUE(font->missing['a'] && font->missing['C'] && !font->missing[0]);
    }
  }
}

TEST(ConsoleFont, WithoutTableTheFontIsInCodePage437Order) {
  struct Case {
    int version, glyphs, missing;
  };
  TempDir dir;
  // Without a table glyph n is character n. Glyphs from 256 on go unused, and a font of 200 glyphs
  // leaves characters 200 to 255 missing, which makes 56.
  for (const Case c : {Case{1, 256, 0}, {1, 512, 0}, {2, 256, 0}, {2, 200, 56}}) {
    const auto path = dir.Write("font", Psf({.version = c.version, .glyphs = c.glyphs}));
    std::string error;
    const auto font = LoadConsoleFont(path, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(MissingGlyphs(*font), c.missing) << c.version << " " << c.glyphs;
    // C7h is 199, the last glyph of the 200-glyph font, and FFh lies beyond its end. Character 0
    // shows glyph 0 here, unlike in a font with a table.
    for (const int ch : {0, 0x41, 0xC7, 0xFF}) {
      EXPECT_EQ(GlyphShown(*font, ch), ch < c.glyphs ? ch : -1) << ch;
    }
  }
}

TEST(ConsoleFont, EquivalentCodePointsStandInForMissingOnes) {
  struct Case {
    char32_t listed;
    int ch;
  };
  // Each pair is a code point the font lists and the character that has to accept it although code
  // page 437 maps that character to another one: Greek mu for the micro sign at E6h, the ohm sign
  // for omega at EAh.
  const Case cases[] = {{0x03BC, 0xE6}, {0x2211, 0xE4}, {0x03B2, 0xE1}, {0x2126, 0xEA},
                        {0x2205, 0xED}, {0x2208, 0xEE}, {0x25B6, 0x10}, {0x25C0, 0x11}};
  Table table;
  // Shifted by one so that glyph 0 lists nothing and a wrong fallback to it would show up.
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) table[i + 1] = {{cases[i].listed}};
  table[20] = {{0x0020}};  // the no-break space takes the space
  // Where the font has both, the character itself wins: Greek sigma over the summation sign.
  table[21] = {{0x03A3}};
  TempDir dir;
  std::string error;
  const auto font = LoadConsoleFont(dir.Write("font.psfu", Psf({.table = table})), error);
  ASSERT_TRUE(font) << error;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    // E4h is the exception: the summation sign on glyph 2 would do, but glyph 21 lists sigma
    // itself, and it wins although it comes later in the table.
    EXPECT_EQ(GlyphShown(*font, cases[i].ch), cases[i].ch == 0xE4 ? 21 : i + 1) << cases[i].ch;
  }
  EXPECT_EQ(GlyphShown(*font, 0xFF), 20);
  EXPECT_EQ(GlyphShown(*font, 0x20), 20);
  // An equivalent code point counts as the character itself, and space and no-break space may
  // share glyph 20, so nothing is marked as a mere look-alike.
  EXPECT_TRUE(font->approximated.none());
}

// Fonts that lack a character often list it on a look-alike's glyph: ╔ on ┌, ► on →.
TEST(ConsoleFont, CharactersSharingAGlyphAreApproximatedBarTheOneListedFirst) {
  // The order inside an entry decides: the first code point owns the glyph, and later ones count
  // as approximated.
  const Table table = {{1, {{0x250C, 0x2554}}},  // ┌ DAh, ╔ C9h
                       {2, {{0x2192, 0x25B6}}},  // → 1Ah, ► (through ▶) 10h
                       {3, {{0x2557, 0x2510}}},  // ╗ BBh first, ┐ BFh
                       {4, {{0x0041}}},
                       // The PC draws FFh as a space, so the two rightly share a glyph.
                       {5, {{0x00A0, 0x0020}}}};
  TempDir dir;
  std::string error;
  const auto font = LoadConsoleFont(dir.Write("font", Psf({.table = table})), error);
  ASSERT_TRUE(font) << error;
  std::set<int> approximated;
  for (int ch = 0; ch < 256; ++ch) {
    if (font->approximated[ch]) approximated.insert(ch);
  }
  // C9h comes after DAh on glyph 1, 10h after 1Ah on glyph 2, and BFh after BBh on glyph 3. The
  // pair of FFh and space is left out.
  EXPECT_EQ(approximated, (std::set<int>{0xC9, 0x10, 0xBF}));
  // An approximated character is still drawn, with the glyph it shares.
  EXPECT_EQ(GlyphShown(*font, 0xC9), 1);
  EXPECT_EQ(GlyphShown(*font, 0xBB), 3);
}

TEST(ConsoleFont, PixelsRunFromBitSevenAndStopAtTheGlyphsEdge) {
  // Six wide, every row full: the padding bits of the file must not show.
  FontPlan plan{.width = 6, .height = 3, .mark = 0xFF};
  std::string bytes = Psf(plan);
  // Overwrites all that follows the 32-byte header, glyph numbers included, so the two unused low
  // bits of each row are set in the file.
  std::fill(bytes.begin() + 32, bytes.end(), '\xFF');
  TempDir dir;
  std::string error;
  const auto font = LoadConsoleFont(dir.Write("narrow", bytes), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 6);
  // Row 0 of 'A', three rows to a character. Six pixels from bit 7 down leave 11111100, which is
  // FCh.
  EXPECT_EQ(font->bits[0x41 * 3], 0xFC);
  struct Case {
    int ch, x, y;
    bool set;
  };
  // The first two are the top left and bottom right pixels of the glyph. The others step just
  // outside in x, y or character, and must yield false rather than read a neighbouring row or
  // beyond the bits.
  for (const Case c : {Case{0x41, 0, 0, true},
                       {0x41, 5, 2, true},
                       {0x41, 6, 0, false},
                       {0x41, -1, 0, false},
                       {0x41, 0, 3, false},
                       {0x41, 0, -1, false},
                       {256, 0, 0, false},
                       {-1, 0, 0, false}}) {
    EXPECT_EQ(font->Pixel(c.ch, c.x, c.y), c.set) << c.ch << " " << c.x << "," << c.y;
  }
  // Glyph 2 of an eight-wide font: row 0 is 00000010.
  const auto wide = LoadConsoleFont(dir.Write("wide", Psf({.version = 1})), error);
  ASSERT_TRUE(wide) << error;
  // Row 0 holds 2, which is bit 1, and column x is bit 7 - x, so just x = 6 is set.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(wide->Pixel(2, x, 0), x == 6) << x;
  EXPECT_FALSE(ConsoleFont{}.Pixel(0, 0, 0));  // no glyphs at all
}

TEST(ConsoleFont, DamagedFilesAreRefusedWithTheirFault) {
  // Both starting files are complete and have full tables, so the damage done to a copy is the one
  // reason for its refusal.
  const std::string psf1 = Psf({.version = 1, .table = Cp437Table()});
  const std::string psf2 = Psf({.table = Cp437Table()});
  // The header with fields changed: offset and value.
  const auto psf2With = [&](std::initializer_list<std::pair<int, std::uint32_t>> fields) {
    std::string bytes = psf2;
    for (const auto& [offset, value] : fields) {
      std::string field;
      PutLe32(field, value);
      // Replaces four bytes by four, so the file keeps its length and the glyph data its place.
      bytes.replace(offset, 4, field);
    }
    return bytes;
  };

  const auto cut = [](std::string bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  // One glyph, and a table entry that is no UTF-8.
  const std::string badUtf8 =
      Psf({.glyphs = 1, .table = Table{}}).substr(0, 32 + 4) + "\xC3\x28\xFF";
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;
  };
  // The cuts end inside one part each: 32 + 255 * 4 is one glyph short, and one byte less takes
  // the last table terminator or half of it. Nine wide also sets the glyph size to 4 rows of 2
  // bytes, so that the width alone is at fault. With the huge width the glyph size does not match
  // either, yet the width is what must be reported. The glyph count times 4 exceeds 32 bits. The
  // packed zeros are small on disk and pass the limit only once unpacked.
  const Case cases[] = {
      {"empty", "", "ist keine PSF-Datei."},
      {"text", "# just some text\n", "ist keine PSF-Datei."},
      {"PSF 1 magic alone", cut(psf1, 2), "ist beschädigt."},
      {"PSF 1 glyphs cut short", cut(psf1, 4 + 100), "ist beschädigt."},
      {"PSF 1 table cut short", cut(psf1, psf1.size() - 1), "ist beschädigt."},
      {"PSF 2 header cut short", cut(psf2, 20), "ist beschädigt."},
      {"PSF 2 glyphs cut short", cut(psf2, 32 + 255 * 4), "ist beschädigt."},
      {"PSF 2 table cut short", cut(psf2, psf2.size() - 1), "ist beschädigt."},
      {"PSF 2 broken UTF-8", badUtf8, "ist beschädigt."},
      {"header size too small", psf2With({{8, 31}}), "ist beschädigt."},
      {"header size beyond the file", psf2With({{8, 1 << 20}}), "ist beschädigt."},
      {"no glyphs", psf2With({{16, 0}}), "ist beschädigt."},
      {"glyph count overflowing", psf2With({{16, 0xFFFFFFFF}}), "ist beschädigt."},
      {"charsize not height", psf2With({{20, 5}}), "ist beschädigt."},
      {"height zero", psf2With({{20, 0}, {24, 0}}), "ist beschädigt."},
      {"width zero", psf2With({{28, 0}}), "ist beschädigt."},
      {"nine wide", psf2With({{20, 8}, {28, 9}}), "ist breiter als 8 Punkte."},
      {"huge width", psf2With({{28, 0xFFFFFFFF}}), "ist breiter als 8 Punkte."},
      {"33 high", Psf({.height = 33}), "ist höher als 32 Punkte."},
      {"gzip magic then garbage", "\x1f\x8b" + std::string(100, 'x'), "ist beschädigt."},
      {"gzip cut short", cut(Gzip(psf2), Gzip(psf2).size() / 2), "ist beschädigt."},
      {"gzip of text", Gzip("plain text, no font"), "ist keine PSF-Datei."},
      {"gzip bomb", Gzip(std::string(5 << 20, '\0')), "ist zu groß für eine Konsolenschrift."},
      {"too large", std::string((4 << 20) + 1, '\0'), "ist zu groß für eine Konsolenschrift."},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // All cases get the packed name, even those that are not gzip: the contents decide here too.
    const std::string path = dir.Write("font.psf.gz", c.bytes);
    std::string error;
    EXPECT_FALSE(LoadConsoleFont(path, error)) << c.what;
    // The whole message is compared, so a file refused for the wrong reason fails the test.
    EXPECT_EQ(error, "Die Schrift " + path + " " + c.fault) << c.what;
  }
  // A directory exists but cannot be read as a file, and gets the same message as an absent one.
  for (const std::string& path : {dir.path() + "/absent.psf", dir.path()}) {
    std::string error;
    EXPECT_FALSE(LoadConsoleFont(path, error));
    EXPECT_EQ(error, "Die Schrift " + path + " lässt sich nicht lesen.");
  }
}

TEST(FindConsoleFont, PrefersFullCoverageThenTheVgaDesignThenTheFirstFound) {
  struct Font {
    const char* name;
    FontPlan plan;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<Font>> dirs;
    // Counts the directories of the case alone, not the nonexistent one slipped into the search
    // below.
    std::size_t pickedDir;
    const char* picked;
  };
  const FontPlan full{.height = 16, .table = Cp437Table()};
  const FontPlan gappy{.height = 16, .table = Cp437Table({0x41})};
  // Has no table, so its 256 glyphs cover all characters by position and it ranks as complete,
  // like full.
  const FontPlan noTable{.height = 16};
  const FontPlan fourteen{.height = 14};
  const FontPlan narrow{.width = 7, .height = 16};
  // Names are chosen to separate the rules. B-Fixed16 must beat A-VGA16, which comes first by name
  // and has the design but lacks 41h. In the third case both fonts are complete and neither counts
  // as VGA, so the first name wins. In the last one, 14 rows or 7 columns rule out fonts without
  // gaps, and the gappy one is taken.
  const Case cases[] = {
      {"coverage first", {{{"A-VGA16.psf", gappy}, {"B-Fixed16.psf", full}}}, 0, "B-Fixed16.psf"},
      {"then VGA", {{{"A-Fixed16", full}, {"B-VGA16", noTable}}}, 0, "B-VGA16"},
      {"a VGA name inside the design does not count",
       {{{"A-Fixed16", full}, {"B-TerminusVGA16", full}}},
       0,
       "A-Fixed16"},
      {"then the first directory", {{{"Z-VGA16", full}}, {{"A-VGA16", full}}}, 0, "Z-VGA16"},
      {"or a later one", {{{"Z-VGA16", gappy}}, {{"A-VGA16", full}}}, 1, "A-VGA16"},
      {"only the right size",
       {{{"A-VGA14", fourteen}, {"B-VGA16", narrow}, {"C-Fixed16", gappy}, {"README", {}}}},
       0,
       "C-Fixed16"},
  };
  for (const Case& c : cases) {
    // TempDir can be neither copied nor moved, so the vector is made at its final size and must
    // not grow.
    std::vector<TempDir> dirs(c.dirs.size());
    std::vector<std::string> paths;
    for (std::size_t d = 0; d < c.dirs.size(); ++d) {
      for (const Font& f : c.dirs[d]) {
        dirs[d].Write(f.name, std::string(f.name) == "README" ? "not a font" : Psf(f.plan));
      }
      paths.push_back(dirs[d].path());
    }
    std::vector<std::string> searched = paths;
    // A directory that does not exist must be passed over without ending the search. It goes
    // second, so that a later directory still has to be reached, and into a copy, so that
    // pickedDir keeps indexing paths.
    searched.insert(searched.begin() + 1, "/nonexistent/fonts");
    std::string error;
    const auto font = FindConsoleFont(16, error, searched);
    ASSERT_TRUE(font) << c.what << ": " << error;
    EXPECT_EQ(font->source, paths[c.pickedDir] + "/" + c.picked) << c.what;
  }
}

TEST(FindConsoleFont, CompletesTheFontFromItsFamily) {
  TempDir dir;
  // The mark is what later shows which file a character's pixels were taken from.
  const auto write = [&](const char* name, std::uint8_t mark, const Table& table) {
    return dir.Write(name, Gzip(Psf({.height = 16, .mark = mark, .table = table})));
  };
  // The best font lacks three characters and draws ╔ with ┌'s glyph.
  Table best = Cp437Table({0x86, 0x8F, 0xE0, 0xC9});
  // Listed second on the glyph of DAh, C9h becomes approximated rather than missing, and so is
  // open to a better glyph from a relative.
  best[0xDA].codes.push_back(0x2554);
  const std::string greek = write("Greek-VGA16.psf.gz", 1, best);
  // Its relatives: one with Å and ╔, one with å; a font of another design has α.
  const std::string latin = write("Latin-VGA16.psf.gz", 2, Cp437Table({0x86, 0xE0, 0x41, 0x42}));
  const std::string other =
      write("Other-VGA16.psf.gz", 3, Cp437Table({0x8F, 0xE0, 0x41, 0x42, 0x43}));
  write("Cyr-Fixed16.psf.gz", 4, Cp437Table({0x41, 0x42}));
  std::string error;
  const auto font = FindConsoleFont(16, error, {dir.path()});
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->source, greek);
  // Cyr-Fixed16 has E0h but is of another design, so it is not drawn from. The sources are listed
  // in the order they were used.
  EXPECT_EQ(font->filledFrom, (std::vector<std::string>{latin, other}));
  // 8Fh and C9h come from the second font and 86h from the third, since the second lacks it too.
  // 41h and DAh were good in the picked font and stay, although the third font has its own DAh.
  const std::map<int, int> marks = {{0x41, 1}, {0x8F, 2}, {0xC9, 2}, {0x86, 3}, {0xDA, 1}};
  for (const auto& [ch, mark] : marks) EXPECT_EQ(MarkShown(*font, ch), mark) << ch;
  // Its own glyph now, no longer DAh's. With it replaced, no approximated character is left.
  EXPECT_EQ(GlyphShown(*font, 0xC9), 0xC9);
  EXPECT_EQ(MissingGlyphs(*font), 1);
  EXPECT_TRUE(font->missing[0xE0]);
  EXPECT_TRUE(font->approximated.none());
}

TEST(FindConsoleFont, NoFontOfTheSizeSaysWhereItLooked) {
  TempDir dir;
  dir.Write("Lat15-VGA16.psf", Psf({.height = 16}));
  std::string error;
  // The directory does hold a font, but one 16 rows high. The message names the directories in the
  // order given, the nonexistent one included.
  EXPECT_FALSE(FindConsoleFont(8, error, {dir.path(), "/nonexistent/fonts"}));
  EXPECT_EQ(error, "Keine Konsolenschrift mit 8 x 8 Punkten gefunden (gesucht in " + dir.path() +
                       ", /nonexistent/fonts); das Paket kbd enthält welche.");
}

// The fonts this machine has: the pick is at least as complete as any one of them alone.
TEST(SystemConsoleFonts, FindsFontsForTwentyFiveAndFiftyLines) {
  if (!fs::is_directory("/usr/share/consolefonts")) GTEST_SKIP() << "no console fonts here";
  // 256 missing characters is the worst possible, so any font found lowers it. The keys double as
  // the filter for the two heights of interest.
  std::map<int, std::size_t> fewestMissing = {{16, 256}, {8, 256}};
  std::string error;
  for (const std::string& dir : host::vga::DefaultFontDirs()) {
    std::error_code ec;
    // The error_code forms end the loop on a directory that is absent or unreadable instead of
    // throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      // Files that are no fonts give an empty result and are skipped; their error text is ignored.
      const auto font = LoadConsoleFont(it->path().string(), error);
      if (font && font->width == 8 && fewestMissing.contains(font->height)) {
        fewestMissing[font->height] = std::min(fewestMissing[font->height], font->missing.count());
      }
    }
  }
  for (const auto& [height, fewest] : fewestMissing) {
    const auto font = FindConsoleFont(height, error);
    ASSERT_TRUE(font) << error;
    // At most, not equal: filling gaps from related fonts can leave fewer missing than the best
    // single file.
    EXPECT_LE(font->missing.count(), fewest) << font->source;
    // DBh is the full block, so each of its rows must be solid. This shows that real fonts too end
    // up in code page order.
    for (int y = 0; y < height; ++y) EXPECT_EQ(font->bits[0xDB * height + y], 0xFF) << y;
  }
}

}  // namespace
