// The run-length coding of the program's documents and of the data file's texts: long runs of
// one character, such as the frames and rules of a page, stored as a count and the character.
#pragma once

#include <string>
#include <string_view>

// Expands a run-length coded line: byte 2 is followed by a count and a character, bytes 3..31
// are themselves a count followed by the character; a run cut off by the end gives nothing.
std::string ExpandRuns(std::string_view coded);
// The same into out (emptied first), for callers that expand line after line.
void ExpandRunsInto(std::string_view coded, std::string& out);
// Whether c is a count byte of that coding (2 to 31).
bool IsRunCount(char c);
// Where the next count byte is in [p, end), or end.
const char* NextRunCount(const char* p, const char* end);
