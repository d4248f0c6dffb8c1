#include "zebmenu/host/vga/console_font.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "zebmenu/pc/cp437.h"

namespace zeb::host::vga {

namespace {

// Real console fonts are a few dozen kilobytes; anything much larger, packed or unpacked, is
// not one (and a small gzip file must not unpack into gigabytes).
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
// A VGA character cell is at most 32 scan lines high.
constexpr std::uint32_t kMaxHeight = 32;

enum class Fault { kUnreadable, kNotPsf, kDamaged, kTooLarge, kTooWide, kTooHigh };

std::string Message(const std::string& path, Fault fault) {
  const std::string font = "Die Schrift " + path;
  switch (fault) {
    case Fault::kUnreadable:
      return font + " lässt sich nicht lesen.";
    case Fault::kNotPsf:
      return font + " ist keine PSF-Datei.";
    case Fault::kDamaged:
      return font + " ist beschädigt.";
    case Fault::kTooLarge:
      return font + " ist zu groß für eine Konsolenschrift.";
    case Fault::kTooWide:
      return font + " ist breiter als 8 Punkte.";
    case Fault::kTooHigh:
      return font + " ist höher als " + std::to_string(kMaxHeight) + " Punkte.";
  }
  return font;
}

using Bytes = std::vector<std::uint8_t>;

std::optional<Fault> ReadFile(const std::string& path, Bytes& data) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) return Fault::kUnreadable;
  data.clear();
  std::array<std::uint8_t, 16384> chunk;
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    if (data.size() > kMaxFileBytes) return Fault::kTooLarge;
  }
  if (std::ferror(file.get())) return Fault::kUnreadable;
  return std::nullopt;
}

std::optional<Fault> Gunzip(const Bytes& packed, Bytes& data) {
  z_stream stream{};
  // 16 + window bits: a gzip stream, header and checksum included.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Fault::kUnreadable;
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
  stream.next_in = packed.data();
  stream.avail_in = static_cast<uInt>(packed.size());
  data.clear();
  std::array<std::uint8_t, 16384> chunk;
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    data.insert(data.end(), chunk.begin(), chunk.end() - stream.avail_out);
    if (data.size() > kMaxFileBytes) return Fault::kTooLarge;
  }
  // Anything but the end of the stream (a broken stream, or one that stops short) is damage.
  if (status != Z_STREAM_END) return Fault::kDamaged;
  return std::nullopt;
}

// A font file's contents, unpacked if need be.
std::optional<Fault> ReadFontFile(const std::string& path, Bytes& data) {
  if (const auto fault = ReadFile(path, data)) return fault;
  if (data.size() < 2 || data[0] != 0x1f || data[1] != 0x8b) return std::nullopt;
  Bytes packed;
  packed.swap(data);
  return Gunzip(packed, data);
}

std::uint32_t Le32(std::span<const std::uint8_t> data, std::size_t at) {
  return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24;
}

// Where a PSF file keeps what, all checked against its size.
struct Layout {
  std::uint32_t width = 8;
  std::uint32_t height = 0;
  std::size_t glyphs = 0;
  std::size_t bitmapAt = 0;  // glyph g, row y: data[bitmapAt + g * height + y]
  bool hasTable = false;
  bool utf8Table = false;  // PSF 2: UTF-8; PSF 1: little-endian 16-bit code points
};

std::optional<Fault> ReadHeader(std::span<const std::uint8_t> data, Layout& layout) {
  constexpr std::uint8_t kPsf1[] = {0x36, 0x04};
  constexpr std::uint8_t kPsf2[] = {0x72, 0xb5, 0x4a, 0x86};
  std::size_t charsize = 0;
  if (data.size() >= 2 && std::equal(std::begin(kPsf1), std::end(kPsf1), data.begin())) {
    if (data.size() < 4) return Fault::kDamaged;
    const std::uint8_t mode = data[2];
    layout.height = data[3];
    charsize = layout.height;
    layout.glyphs = mode & 0x01 ? 512 : 256;
    layout.bitmapAt = 4;
    layout.hasTable = (mode & 0x06) != 0;
  } else if (data.size() >= 4 && std::equal(std::begin(kPsf2), std::end(kPsf2), data.begin())) {
    constexpr std::size_t kHeaderSize = 32;
    if (data.size() < kHeaderSize) return Fault::kDamaged;
    const std::uint32_t headerSize = Le32(data, 8);
    layout.hasTable = (Le32(data, 12) & 0x01) != 0;
    layout.glyphs = Le32(data, 16);
    charsize = Le32(data, 20);
    layout.height = Le32(data, 24);
    layout.width = Le32(data, 28);
    layout.utf8Table = true;
    if (headerSize < kHeaderSize || headerSize > data.size()) return Fault::kDamaged;
    layout.bitmapAt = headerSize;
    if (layout.width > 8) return Fault::kTooWide;
    if (layout.width == 0 || charsize != layout.height) return Fault::kDamaged;
  } else {
    return Fault::kNotPsf;
  }
  if (layout.height == 0 || layout.glyphs == 0) return Fault::kDamaged;
  if (layout.height > kMaxHeight) return Fault::kTooHigh;
  if (layout.glyphs > (data.size() - layout.bitmapAt) / charsize) return Fault::kDamaged;
  return std::nullopt;
}

// A glyph and where a code point stands in the glyph's list: fonts that draw several characters
// with one glyph list the character it was drawn for first.
struct Listing {
  std::size_t glyph;
  int place;
};
// For each code point the first glyph listing it. Sequences (a character with combining
// accents) name no single character, so they are passed over.
using GlyphOf = std::unordered_map<char32_t, Listing>;

std::optional<Fault> ReadUnicodeTable(std::span<const std::uint8_t> table, const Layout& layout,
                                      GlyphOf& glyphOf) {
  std::size_t at = 0;
  for (std::size_t glyph = 0; glyph < layout.glyphs; ++glyph) {
    if (layout.utf8Table) {
      const auto entryEnd = std::find(table.begin() + at, table.end(), 0xFF);
      if (entryEnd == table.end()) return Fault::kDamaged;
      const auto singlesEnd = std::find(table.begin() + at, entryEnd, 0xFE);
      std::string_view singles(reinterpret_cast<const char*>(table.data()) + at,
                               static_cast<std::size_t>(singlesEnd - table.begin()) - at);
      for (int place = 0; !singles.empty(); ++place) {
        const pc::Utf8Char c = pc::DecodeUtf8(singles);
        if (c.status != pc::Utf8Char::kOk) return Fault::kDamaged;
        glyphOf.emplace(c.code, Listing{glyph, place});
        singles.remove_prefix(c.length);
      }
      at = static_cast<std::size_t>(entryEnd - table.begin()) + 1;
    } else {
      bool inSequence = false;
      for (int place = 0;; ++place) {
        if (table.size() - at < 2) return Fault::kDamaged;
        const char32_t code = table[at] | table[at + 1] << 8;
        at += 2;
        if (code == 0xFFFF) break;
        if (code == 0xFFFE) {
          inSequence = true;
        } else if (!inSequence) {
          glyphOf.emplace(code, Listing{glyph, place});
        }
      }
    }
  }
  return std::nullopt;
}

// Other code points fonts use for the same picture. Code page 437 has one character for what
// Unicode distinguishes (micro sign and Greek mu, sharp s and beta, ...), and fonts list either.
struct Equivalent {
  char32_t code;
  char32_t alternative;
};
constexpr Equivalent kEquivalents[] = {
    {0x00B5, 0x03BC},  // µ: micro sign, Greek mu
    {0x03A3, 0x2211},  // Σ: Greek sigma, n-ary summation
    {0x00DF, 0x03B2},  // ß: sharp s, Greek beta
    {0x03A9, 0x2126},  // Ω: Greek omega, ohm sign
    {0x03C6, 0x2205},  // φ: Greek phi, empty set
    {0x03C6, 0x03D5},  // φ: the phi symbol
    {0x03B5, 0x2208},  // ε: Greek epsilon, element of
    {0x25BA, 0x25B6},  // ►: pointer or triangle
    {0x25C4, 0x25C0},  // ◄: pointer or triangle
    {0x00A0, 0x0020},  // no-break space: a space
};

std::optional<Listing> GlyphFor(const GlyphOf& glyphOf, char32_t code) {
  if (const auto it = glyphOf.find(code); it != glyphOf.end()) return it->second;
  for (const Equivalent& e : kEquivalents) {
    if (e.code != code) continue;
    if (const auto it = glyphOf.find(e.alternative); it != glyphOf.end()) return it->second;
  }
  return std::nullopt;
}

// The glyphs in code page 437 order.
std::optional<Fault> Arrange(std::span<const std::uint8_t> data, const Layout& layout,
                             ConsoleFont& font) {
  const std::size_t height = layout.height;
  GlyphOf glyphOf;
  if (layout.hasTable) {
    const auto table = data.subspan(layout.bitmapAt + layout.glyphs * height);
    if (const auto fault = ReadUnicodeTable(table, layout, glyphOf)) return fault;
  }
  font.width = static_cast<int>(layout.width);
  font.height = static_cast<int>(layout.height);
  font.bits.assign(256 * height, 0);
  // Bits beyond the width are padding, whatever the file holds there.
  const auto rowMask = static_cast<std::uint8_t>(0xFF << (8 - layout.width));
  std::array<std::optional<Listing>, 256> listing;
  // Of the characters sharing a glyph, the one the glyph lists first.
  std::unordered_map<std::size_t, int> owner;
  for (int ch = 0; ch < 256; ++ch) {
    if (!layout.hasTable) {
      if (static_cast<std::size_t>(ch) < layout.glyphs)
        listing[ch] = Listing{static_cast<std::size_t>(ch), 0};
    } else if (ch == 0) {
      continue;  // the PC shows character 0 as a blank
    } else {
      listing[ch] = GlyphFor(glyphOf, pc::Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
    }
    if (!listing[ch]) {
      font.missing.set(ch);
      continue;
    }
    for (std::size_t y = 0; y < height; ++y) {
      font.bits[ch * height + y] =
          data[layout.bitmapAt + listing[ch]->glyph * height + y] & rowMask;
    }
    // 255 is a space on the PC: the space's glyph is its own.
    if (ch == 255) continue;
    const auto [it, first] = owner.emplace(listing[ch]->glyph, ch);
    if (!first && listing[ch]->place < listing[it->second]->place) it->second = ch;
  }
  for (int ch = 1; ch < 255; ++ch) {
    if (listing[ch] && owner.at(listing[ch]->glyph) != ch) font.approximated.set(ch);
  }
  return std::nullopt;
}

// Console fonts come in families: one design ("VGA16", "Terminus16") drawn for several
// character sets ("Lat15-VGA16", "FullGreek-VGA16"). Members of a family draw a character
// alike, so one member can supply what another lacks.
std::string Family(const std::string& name) {
  const std::size_t dash = name.find('-');
  const std::size_t start = dash == std::string::npos ? 0 : dash + 1;
  return name.substr(start, name.find('.', start) - start);
}

struct Candidate {
  ConsoleFont font;
  std::string family;
};

// Every readable font 8 pixels wide and height high in the directories, by directory, then by
// name.
std::vector<Candidate> FontsOfHeight(int height, const std::vector<std::string>& dirs) {
  std::vector<Candidate> candidates;
  for (const std::string& dir : dirs) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // The size is in the header: fonts of other sizes are not arranged at all.
      const std::string path = dir + "/" + name;
      Bytes data;
      Layout layout;
      ConsoleFont font;
      if (ReadFontFile(path, data) || ReadHeader(data, layout) || layout.width != 8 ||
          layout.height != static_cast<std::uint32_t>(height) || Arrange(data, layout, font)) {
        continue;
      }
      font.source = path;
      candidates.push_back({std::move(font), Family(name)});
    }
  }
  return candidates;
}

std::string NoFontMessage(int height, const std::vector<std::string>& dirs) {
  std::string searched;
  for (const std::string& dir : dirs) searched += (searched.empty() ? "" : ", ") + dir;
  return "Keine Konsolenschrift mit 8 x " + std::to_string(height) +
         " Punkten gefunden (gesucht in " + (searched.empty() ? "keinem Verzeichnis" : searched) +
         "); das Paket kbd enthält welche.";
}

// The candidates best first: fewest characters missing, then inexact, once completed from the
// family; then the same for the font itself; then the VGA design; the order of directories and
// names settles the rest.
void SortBestFirst(std::vector<Candidate>& candidates) {
  // What no member of a family has, and what none draws exactly: what the family's best
  // completed font will miss and approximate.
  struct Shortfall {
    std::bitset<256> missing, inexact;
  };
  std::map<std::string, Shortfall> familyShortfall;
  for (const Candidate& c : candidates) {
    const Shortfall own{c.font.missing, c.font.missing | c.font.approximated};
    const auto [it, first] = familyShortfall.emplace(c.family, own);
    if (!first) {
      it->second.missing &= own.missing;
      it->second.inexact &= own.inexact;
    }
  }
  const auto rank = [&](const Candidate& c) {
    const Shortfall& family = familyShortfall.at(c.family);
    return std::tuple(family.missing.count(), family.inexact.count(), c.font.missing.count(),
                      (c.font.missing | c.font.approximated).count(), !c.family.starts_with("VGA"));
  };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& a, const Candidate& b) { return rank(a) < rank(b); });
}

// Each glyph best lacks, and each exact one where best approximates, from the first of the
// others of its family that has it.
void CompleteFromFamily(ConsoleFont& best, const std::string& family,
                        std::span<const Candidate> others) {
  const std::size_t height = static_cast<std::size_t>(best.height);
  for (const Candidate& c : others) {
    if (c.family != family) continue;
    const std::bitset<256> supplied = (best.missing & ~c.font.missing) |
                                      (best.approximated & ~c.font.missing & ~c.font.approximated);
    if (supplied.none()) continue;
    for (std::size_t ch = 0; ch < 256; ++ch) {
      if (supplied[ch]) {
        std::copy_n(c.font.bits.begin() + ch * height, height, best.bits.begin() + ch * height);
      }
    }
    best.missing &= ~supplied;
    best.approximated = (best.approximated & ~supplied) | (supplied & c.font.approximated);
    best.filledFrom.push_back(c.font.source);
  }
}

}  // namespace

bool ConsoleFont::Pixel(int ch, int x, int y) const {
  if (ch < 0 || ch > 255 || x < 0 || x >= width || y < 0 || y >= height) return false;
  const std::size_t at = static_cast<std::size_t>(ch) * height + y;
  return at < bits.size() && (bits[at] & (0x80 >> x)) != 0;
}

int MissingGlyphs(const ConsoleFont& font) {
  return static_cast<int>(font.missing.count());
}

std::optional<ConsoleFont> LoadConsoleFont(const std::string& path, std::string& error) {
  Bytes data;
  Layout layout;
  ConsoleFont font;
  std::optional<Fault> fault = ReadFontFile(path, data);
  if (!fault) fault = ReadHeader(data, layout);
  if (!fault) fault = Arrange(data, layout, font);
  if (fault) {
    error = Message(path, *fault);
    return std::nullopt;
  }
  font.source = path;
  return font;
}

std::vector<std::string> DefaultFontDirs() {
  return {"/usr/share/consolefonts", "/usr/share/kbd/consolefonts", "/lib/kbd/consolefonts"};
}

std::optional<ConsoleFont> FindConsoleFont(int height, std::string& error,
                                           const std::vector<std::string>& dirs) {
  std::vector<Candidate> candidates = FontsOfHeight(height, dirs);
  if (candidates.empty()) {
    error = NoFontMessage(height, dirs);
    return std::nullopt;
  }
  SortBestFirst(candidates);
  ConsoleFont best = std::move(candidates.front().font);
  CompleteFromFamily(best, candidates.front().family, std::span(candidates).subspan(1));
  return best;
}

}  // namespace zeb::host::vga
