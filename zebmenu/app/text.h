/// @file
/// Texts as the rest of a C++ program holds them, UTF-8, and as the PC's screen shows them, code
/// page 437. Every text the face takes is UTF-8 and converted here.
#pragma once

#include <string>
#include <string_view>

namespace zeb::app {

/// What stands on the screen for a character code page 437 has not (a Chinese letter, "€",
/// "ő"), for a control character and for each broken UTF-8 sequence: the small black square
/// ■, which no text means by itself, so that it is never read as another letter.
inline constexpr char32_t kReplacementCharacter = U'\u25A0';

/// utf8 in code page 437 bytes, one byte a character: every character the code page has (the
/// German umlauts and ß, box drawing, ░▒▓, ...) as its byte, any other as kReplacementCharacter.
[[nodiscard]] std::string ToCp437(std::string_view utf8);

/// Code page 437 bytes as UTF-8 (0 and 255, the PC's blanks, as no-break spaces).
[[nodiscard]] std::string FromCp437(std::string_view cp437);

}  // namespace zeb::app
