/// @file
/// The system's console fonts (PSF 1 and 2, gzip-compressed or not), rearranged into code page
/// 437 order so that a byte of video memory indexes its glyph directly.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeb::host::vga {

/// A text-mode font in code page 437 order: 256 glyphs of width x height pixels.
struct ConsoleFont {
  int width = 8;    ///< Pixels across a glyph (at most 8).
  int height = 16;  ///< Pixels down a glyph.
  /// Glyph ch, row y is bits[ch * height + y]; bit 7 is the leftmost pixel.
  std::vector<std::uint8_t> bits;
  /// The characters left blank because the font has no glyph for them.
  std::bitset<256> missing;
  /// The characters drawn with a glyph the font made for another one (double lines drawn as
  /// single ones, ► as →): of the characters sharing a glyph, the font lists that one first.
  std::bitset<256> approximated;
  std::string source;  ///< the file it came from
  /// Fonts of the same family that supplied characters the source lacks or approximates, in the
  /// order they were taken from (see FindConsoleFont).
  std::vector<std::string> filledFrom;

  bool Pixel(int ch, int x, int y) const;  ///< false outside the glyph
};

/// How many of the 256 characters are blank for lack of a glyph: the count of font.missing.
int MissingGlyphs(const ConsoleFont& font);

/// Reads a PSF 1 or PSF 2 font of at most 8 x 32 pixels, gzip-compressed or not (told by its
/// first bytes, not its name). Each code page 437 character gets the glyph whose Unicode table
/// entry lists its code point, or else one fonts list for the same picture (U+03BC for µ, U+2211
/// for Σ, ...); character 0 stays blank. A font without a table is taken to be in code page 437
/// order already. On failure: nullopt, and error is a one-line German message naming the file.
std::optional<ConsoleFont> LoadConsoleFont(const std::string& path, std::string& error);

/// Where the system keeps its console fonts.
std::vector<std::string> DefaultFontDirs();

/// The best font 8 pixels wide and exactly `height` high in the directories, completed from the
/// other members of its family: each character it lacks or approximates is taken from the first
/// of them that has it (exactly, for an approximated one). A font's family is its name after the
/// character set, without extensions: "Lat15-VGA16.psf.gz" and "FullGreek-VGA16.psf" are both
/// "VGA16". Best is, in this order: fewest characters missing, then fewest missing or
/// approximated, once completed; the same for the font alone; the VGA design (a family name
/// starting with "VGA"); the first by directory, then by name. The fonts other than the best only
/// ever supply glyphs, and unreadable files are passed over. No font of the size at all: nullopt
/// and a German one-line message naming the size and the directories.
std::optional<ConsoleFont> FindConsoleFont(
    int height, std::string& error, const std::vector<std::string>& dirs = DefaultFontDirs());

}  // namespace zeb::host::vga
