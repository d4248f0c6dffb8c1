/*
 * Converts text between code page 437 and Unicode and changes case within the code page. Both
 * directions share kGlyphs, which is indexed by byte for the way out and searched for the way
 * back. Utf8ToCp437 walks its input with DecodeUtf8 and looks up each character, while Cp437ToUtf8
 * encodes glyphs through AppendUtf8. Cp437Lower builds its table from Cp437Upper, so a letter pair
 * is entered only there.
 */
#include "zebmenu/pc/cp437.h"

#include <array>

namespace zeb::pc {

namespace {

// The IBM glyphs, control codes included; 0 and 255 show as blanks.
constexpr std::array<char16_t, 256> kGlyphs = {
    0x00A0, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are the longest form needed, since the codes passed in come from kGlyphs and lie
// below 0x10000. For example 0x00E4 becomes 0xC3 0xA4.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<std::uint8_t>(code);
  // Bytes 0 and 255 are left out, so the no-break space they show has no byte. Control codes are
  // found by their glyphs: U+263A gives 1, but a line feed, U+000A, gives nothing.
  for (int b = 1; b < 255; ++b) {
    if (kGlyphs[b] == code && (b < 0x20 || b >= 0x7F)) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    // In text (as opposed to the screen) the ASCII range stays plain ASCII.
    if (b < 0x80 && b != 0x7F && b >= 0x20) {
      out += c;
    } else {
      // Control codes come out as glyphs too: byte 10 becomes U+25D9, not a line break.
      AppendUtf8(out, kGlyphs[b]);
    }
  }
  return out;
}

Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {Utf8Char::kIncomplete, 0, 0};
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return {Utf8Char::kOk, lead, 1};
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and a lead above 0xF4 would pass
  // U+10FFFF. Both are refused here, as is a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return {Utf8Char::kInvalid, 0, 1};
  }
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For 0xE2
  // 0x82 0xAC the code grows from 0x2 to 0x82 to 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return {Utf8Char::kIncomplete, 0, text.size()};
    const auto next = static_cast<std::uint8_t>(text[i]);
    // The offending byte is not counted, so decoding can resume at it: 0xC3 followed by 'A' gives
    // length 1, and 'A' is read next.
    if ((next & 0xC0) != 0x80) return {Utf8Char::kInvalid, 0, i};
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes. 0xE0 0x80 0x80 decodes to 0,
  // below 0x800, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {Utf8Char::kInvalid, 0, length};
  }
  return {Utf8Char::kOk, code, length};
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8);
    const auto byte = c.status == Utf8Char::kOk ? UnicodeToCp437(c.code) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    // For text that is not empty the length is at least 1, so the loop ends. A character cut off
    // at the end takes up the rest and gives a single '?'.
    utf8.remove_prefix(c.length);
  }
  return out;
}

// Capitals and bytes without a pair come back unchanged, so a second pass changes nothing.
std::uint8_t Cp437Upper(std::uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 32;
  switch (byte) {
    case 0x84:
      return 0x8E;  // ä
    case 0x94:
      return 0x99;  // ö
    case 0x81:
      return 0x9A;  // ü
    case 0x82:
      return 0x90;  // é
    case 0x86:
      return 0x8F;  // å
    case 0x87:
      return 0x80;  // ç
    case 0x91:
      return 0x92;  // æ
    case 0xA4:
      return 0xA5;  // ñ
    default:
      return byte;
  }
}

std::string Cp437Upper(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(Cp437Upper(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Cp437Lower(std::string_view bytes) {
  static const std::array<char, 256> lower = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = static_cast<char>(b);
    // Inverts Cp437Upper: 0x84 has the capital 0x8E, so table[0x8E] becomes 0x84. The identity
    // pass must be complete before this, or b = 0x8E would later overwrite that entry with itself.
    for (int b = 0; b < 256; ++b) {
      const std::uint8_t upper = Cp437Upper(static_cast<std::uint8_t>(b));
      if (upper != b) table[upper] = static_cast<char>(b);
    }
    return table;
  }();
  std::string out(bytes);
  for (char& c : out) c = lower[static_cast<std::uint8_t>(c)];
  return out;
}

}  // namespace zeb::pc
