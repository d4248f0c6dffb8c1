// docgen: turns the readable source of a documentation file into the DOS text file the
// program's file reader shows.
//
// The source is UTF-8 text, one line of the document per line of the source. Tabs stand for
// blanks up to the next multiple of 8 columns. The document is written in code page 437 with
// CR LF after every line, its runs of equal characters coded the way the reader expands them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace docgen {

// What the reader shows of a line: no sideways scrolling, the rest is cut off.
inline constexpr std::size_t kWidestLine = 80;
inline constexpr std::size_t kTabStop = 8;

// Why a source is refused: its line (1-based) and the reason.
struct DocError {
  int line = 0;
  std::string message;
};

// "source:line: message", the way the build shows it.
std::string FormatError(const DocError& error, std::string_view sourceName);

// One source line (without its line end) as code page 437 bytes, tabs expanded. Throws
// DocError, with the given line number, for invalid UTF-8, a character the code page lacks,
// one the reader cannot show as itself, and a line wider than the reader's screen.
std::string DocumentLine(std::string_view utf8, int line);

// Run-length codes a line of characters from 32 up (but not 127): three or more equal
// characters become count and character (3..31) or byte 2, count, character (32 and more).
// The counts 10, 13 and 26 never occur; a DOS text reader would take them for a line end or
// the end of the file.
std::string EncodeLine(std::string_view line);

struct DocResult {
  std::string bytes;              // the file, when the source is accepted
  std::optional<DocError> error;  // why it is not
};

// The whole way from the source text to the file. A final line end in the source ends its
// last line and adds none.
DocResult CompileDocument(std::string_view utf8);

}  // namespace docgen
