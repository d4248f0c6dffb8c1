/// @file
/// Code page 437: the PC's character set, with the glyphs of its control codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeb::pc {

/// The Unicode code point shown for a byte (0 and 255 as a no-break space, as on the PC).
char32_t Cp437ToUnicode(std::uint8_t byte);
/// The byte for a code point, when code page 437 has it (ASCII 32..126 as themselves).
std::optional<std::uint8_t> UnicodeToCp437(char32_t code);

/// Code page 437 bytes as UTF-8, each byte as its Cp437ToUnicode character.
std::string Cp437ToUtf8(std::string_view bytes);

/// The UTF-8 character at the start of text. Ok: its code point and length. Incomplete: text
/// ends inside it. Invalid (a stray byte, a broken or overlong sequence, a surrogate or a code
/// beyond U+10FFFF): length is the number of bytes that belong to the broken character.
struct Utf8Char {
  /// What was found (see Utf8Char).
  enum Status { kOk, kIncomplete, kInvalid };
  Status status;       ///< What was found.
  char32_t code;       ///< The code point (kOk only).
  std::size_t length;  ///< The bytes it takes up.
};
/// The first character of text (see Utf8Char); kIncomplete, length 0, for empty text.
Utf8Char DecodeUtf8(std::string_view text);
/// Characters that code page 437 cannot hold become '?'.
std::string Utf8ToCp437(std::string_view utf8);

/// Capitals the way a German DOS user types them: a-z and the accented small letters that
/// have a capital in the code page (ä ö ü é å ç æ ñ).
std::uint8_t Cp437Upper(std::uint8_t byte);
std::string Cp437Upper(std::string_view bytes);  ///< Each byte in capitals so.
/// The small letters of those capitals.
std::string Cp437Lower(std::string_view bytes);

}  // namespace zeb::pc
