// The fields of KALIDORO.ZEB as the program reads them, built from a checked source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/zebgen/zeb_source.h"

namespace zebgen {

// A run never says more than 254: the byte 255 would end the field.
inline constexpr int kLongestRun = 254;

// Run-length codes a line the way the program expands it: three or more equal characters
// become count and character (count 3..31) or byte 2, count, character (up to 254). The line
// must not hold the codes 2..31 itself; those would read as counts.
std::string EncodeRuns(std::string_view line);

// The pieces of a text put together, and the source line under a position of the result.
std::string JoinedText(const std::vector<SourceText>& pieces);
int LineAt(const std::vector<SourceText>& pieces, std::size_t offset);

// A pull-down text: every entry followed by "|".
std::string MenuText(const std::vector<SourceText>& entries);
// The help text: colour character, then column character, text and "|" for each line.
std::string HelpText(const ZebSource& source);
// The 53 bytes of the default block (fewer or more when the source gives a wrong table).
std::string BlockBytes(const ZebSource& source);

struct NamedField {
  std::string name;
  std::string bytes;
  int line = 0;
};

// Every field in file order, the title lines already coded.
std::vector<NamedField> AssembleFields(const ZebSource& source);

// The file: each field followed by the byte 255. Throws ZebError for a field that holds 255
// itself, or a file too long for the program to read in one go.
std::string JoinFields(const std::vector<NamedField>& fields);

struct ZebResult {
  std::string bytes;              // the file, when the source is accepted
  std::optional<ZebError> error;  // why it is not
};

// Parses, checks and builds: the whole way from the source text to the file.
ZebResult CompileZeb(std::string_view utf8);

}  // namespace zebgen
