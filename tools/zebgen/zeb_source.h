// zebgen: turns the readable source of KALIDORO.ZEB into the file the program reads.
//
// The source is UTF-8 text made of sections, one per field (or group of fields) of the file:
//
//   # a comment line; after numbers, "#" starts a comment too
//   [Head]                    FirstStart = 1, ScreenLines = 25, BarChoice1..3, InfoChoice
//   [KeyNames]                NAME = character code / scan code, fourteen lines
//   [BarText]                 quoted pieces, put together as they stand
//   [ReaderKeyLine]           quoted pieces, put together as they stand
//   [ReaderHelpText]          colour = number, then lines: column "text"
//   [LoadSaveMenuText] ...    quoted entries, one a line, each gets its closing "|"
//   [DefaultBlock]            marker = "KALIDORO", level0 ... level5 = seven hex bytes,
//                             shadow = three hex bytes (position, width, colour)
//   [TitlePicture]            seven quoted lines, run-length coded by the tool
//
// A quoted text runs from the first to the last double quote of its line, blanks included;
// there are no escapes. Numbers are decimal, or hex with "0x"; the bytes of the default block
// are plain hex. Every text must be expressible in code page 437.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zebgen {

// Why a source is refused: the field concerned, its source line (0 if none) and the reason.
struct ZebError {
  std::string field;
  int line = 0;
  std::string message;
};

// "source:line: field: message", the way the build shows it.
std::string FormatError(const ZebError& error, std::string_view sourceName);

// A text of the source, already in code page 437, with the line it came from.
struct SourceText {
  std::string text;
  int line = 0;
};

struct KeyNameEntry {
  std::string name;  // code page 437
  int charCode = 0;
  int scanCode = 0;
  int line = 0;
};

struct HelpLine {
  int column = 0;  // 0 centres the line
  std::string text;
  int line = 0;
};

struct ByteRow {
  std::vector<int> bytes;
  int line = 0;  // 0: not given
};

enum MenuId {
  kLoadSaveMenu,
  kLevelMenu,
  kElementMenu,
  kShadowMenu,
  kShadowPositionMenu,
  kShadowWidthMenu,
  kShadowColourMenu,
  kMenuCount
};

// Field names of the menus, in file order.
extern const std::array<const char*, kMenuCount> kMenuFieldNames;
// Names of the six one-byte settings at the head of the file, in file order.
extern const std::array<const char*, 6> kHeadNames;

struct ZebSource {
  std::array<int, 6> head{};
  std::array<int, 6> headLine{};
  std::vector<KeyNameEntry> keyNames;
  std::vector<SourceText> barPieces;
  std::vector<SourceText> keyLinePieces;
  int helpColour = 0;
  int helpColourLine = 0;
  std::vector<HelpLine> helpLines;
  std::array<std::vector<SourceText>, kMenuCount> menus;
  SourceText marker;
  std::array<ByteRow, 6> levels;
  ByteRow shadow;
  std::vector<SourceText> titleLines;
  std::map<std::string, int> sectionLine;  // where each section starts
};

// Reads the source. Throws ZebError for anything that is not well-formed: an unknown or
// repeated section, a line of the wrong shape, a number that is not a byte, a character
// outside code page 437.
ZebSource ParseZebSource(std::string_view utf8);

}  // namespace zebgen
