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

/// Expands a run-length coded line: byte 2 is followed by a count and a character, bytes 3..31
/// are themselves a count followed by the character; a run cut off by the end gives nothing.
std::string ExpandRuns(std::string_view coded);
/// The same into out (emptied first), for callers that expand line after line.
void ExpandRunsInto(std::string_view coded, std::string& out);
/// Whether c is a count byte of that coding (2 to 31).
bool IsRunCount(char c);
/// Where the next count byte is in [p, end), or end.
const char* NextRunCount(const char* p, const char* end);

}  // namespace zeb
