/*
 * Turns a parsed source into the bytes of the data file. CompileZeb drives the whole path: it
 * parses, runs the checks, lets AssembleFields list the named fields in file order, and has
 * JoinFields close each one with the byte 255. The builders cast numbers to characters without
 * testing them, so they depend on the parser having kept each within one byte. Every field carries
 * a source line, so that a late refusal can still point into the source.
 */
#include "tools/zebgen/zeb_fields.h"

#include "tools/run_coding.h"
#include "tools/zebgen/zeb_checks.h"

namespace zebgen {

namespace {

// The program reads the whole file with one signed 16-bit count.
constexpr std::size_t kLargestFile = 32767;

}  // namespace

std::string EncodeRuns(std::string_view line) {
  // The file is read as raw bytes, so every count up to the field's end byte serves.
  return tools::EncodeRuns(line, {.longestCount = kLongestRun, .avoidTextControls = false});
}

std::string JoinedText(const std::vector<SourceText>& pieces) {
  std::string out;
  for (const auto& piece : pieces) out += piece.text;
  return out;
}

// Adds up the piece lengths until the running end passes the offset: with pieces of 3 and 4 bytes,
// offset 2 gives the first line and offset 3 the second. An offset past the end gives the last
// piece's line; no pieces give 0.
int LineAt(const std::vector<SourceText>& pieces, std::size_t offset) {
  std::size_t end = 0;
  for (const auto& piece : pieces) {
    end += piece.text.size();
    if (offset < end) return piece.line;
  }
  return pieces.empty() ? 0 : pieces.back().line;
}

std::string MenuText(const std::vector<SourceText>& entries) {
  std::string out;
  for (const auto& entry : entries) out += entry.text + "|";
  return out;
}

std::string HelpText(const ZebSource& source) {
  std::string out(1, static_cast<char>(source.helpColour));
  for (const auto& line : source.helpLines) {
    // Column 0 becomes '0' and column 12 becomes '<' (48 + 12 = 60). The parser's limit of 200
    // gives 248, which stays below the end byte 255.
    out += static_cast<char>('0' + line.column);
    out += line.text + "|";
  }
  return out;
}

// An eight-byte marker, six levels of seven bytes and three shadow bytes make 8 + 42 + 3 = 53;
// nothing is padded or cut here.
std::string BlockBytes(const ZebSource& source) {
  std::string out = source.marker.text;
  for (const auto& level : source.levels) {
    for (const int b : level.bytes) out += static_cast<char>(b);
  }
  for (const int b : source.shadow.bytes) out += static_cast<char>(b);
  return out;
}

std::vector<NamedField> AssembleFields(const ZebSource& source) {
  std::vector<NamedField> fields;
  for (std::size_t i = 0; i < kHeadNames.size(); ++i) {
    fields.push_back(
        {kHeadNames[i], std::string(1, static_cast<char>(source.head[i])), source.headLine[i]});
  }
  for (const auto& key : source.keyNames) {
    std::string bytes;
    bytes += static_cast<char>(key.charCode);
    bytes += static_cast<char>(key.scanCode);
    fields.push_back({"KeyNames", bytes + key.name, key.line});
  }
  // The lookup throws std::out_of_range for an absent section, which CompileZeb does not catch;
  // ParseZebSource has to refuse such a source first.
  const auto at = [&](const char* name) { return source.sectionLine.at(name); };
  fields.push_back({"BarText", JoinedText(source.barPieces), at("BarText")});
  fields.push_back({"ReaderKeyLine", JoinedText(source.keyLinePieces), at("ReaderKeyLine")});
  fields.push_back({"ReaderHelpText", HelpText(source), at("ReaderHelpText")});
  for (int m = 0; m < kMenuCount; ++m) {
    const char* name = kMenuFieldNames[static_cast<std::size_t>(m)];
    fields.push_back({name, MenuText(source.menus[static_cast<std::size_t>(m)]), at(name)});
  }
  fields.push_back({"DefaultBlock", BlockBytes(source), at("DefaultBlock")});
  for (const auto& line : source.titleLines) {
    fields.push_back({"TitlePicture", EncodeRuns(line.text), line.line});
  }
  return fields;
}

std::string JoinFields(const std::vector<NamedField>& fields) {
  std::string out;
  for (const auto& field : fields) {
    if (field.bytes.find('\xff') != std::string::npos) {
      throw ZebError{field.name, field.line, "holds the byte 255, which would end the field early"};
    }
    out += field.bytes + '\xff';
  }
  // The size includes the end bytes: 32767 bytes pass, 32768 are refused.
  if (out.size() > kLargestFile) {
    throw ZebError{"KALIDORO.ZEB", 0,
                   "the file would be " + std::to_string(out.size()) +
                       " bytes; the program reads at most " + std::to_string(kLargestFile)};
  }
  return out;
}

ZebResult CompileZeb(std::string_view utf8) {
  try {
    const ZebSource source = ParseZebSource(utf8);
    CheckZebSource(source);
    return {JoinFields(AssembleFields(source)), std::nullopt};
  } catch (const ZebError& error) {
    return {{}, error};
  }
}

}  // namespace zebgen
