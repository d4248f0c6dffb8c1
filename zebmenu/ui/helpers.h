/// @file
/// Small helpers every part of the program uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

/// The monochrome colour while monochrome colours are in use, else the colour.
int PickColour(int colour, int monoColour);

/// The decimal digits of |number|, preceded by width zeros, of which the last width are kept.
std::string ZeroPad(std::int32_t number, int width);

/// The text without its leading and trailing blanks.
std::string TrimBoth(std::string_view text);

/// A number read as the run time reads one: leading blanks skipped, the digits up to the first
/// other character, at most 32767; 0 without digits.
int LeadingNumber(std::string_view text);

/// Takes the next field, ended by FieldSep, from the front of ParseBuffer. Without a separator
/// nothing is taken and the result is empty.
std::string NextField();

}  // namespace zeb
