/*
 * Reads the sectioned source text into a ZebSource, one line at a time. Parser trims each line,
 * drops blank and comment lines, remembers the current section and hands the line to the reader
 * for that section; the small functions before it split, unquote and convert the text. Once the
 * lines are read, Finish looks for what was never given. Any refusal is thrown as a ZebError, so a
 * ZebSource is returned whole or not at all. Line number 0 stands for "not given" throughout,
 * which is how repeated and missing entries are told apart.
 */
#include "tools/zebgen/zeb_source.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "tools/source_lines.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace zebgen {

// The order must match MenuId, because the parser and AssembleFields use the same index for the
// name and for source.menus.
const std::array<const char*, kMenuCount> kMenuFieldNames = {
    "LoadSaveMenuText",       "LevelMenuText",       "ElementMenuText",     "ShadowMenuText",
    "ShadowPositionMenuText", "ShadowWidthMenuText", "ShadowColourMenuText"};

// A name's position here is also its index in ZebSource::head and headLine, so reordering the
// names reorders the bytes at the head of the file.
const std::array<const char*, 6> kHeadNames = {"FirstStart", "ScreenLines", "BarChoice1",
                                               "BarChoice2", "BarChoice3",  "InfoChoice"};

std::string FormatError(const ZebError& error, std::string_view sourceName) {
  std::string out(sourceName);
  if (error.line > 0) out += ":" + std::to_string(error.line);
  out += ": " + error.field + ": " + error.message;
  return out;
}

namespace {

// Being marked noreturn, it lets callers use an optional value right after the test that refuses
// an empty one.
[[noreturn]] void Refuse(const std::string& field, int line, const std::string& message) {
  throw ZebError{field, line, message};
}

// The result is a view into the argument, as are those of the splitting functions below, so the
// source text must outlive them. Text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::string CodePointName(char32_t code) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string digits;
  for (int shift = 20; shift >= 0; shift -= 4) digits += kHex[(code >> shift) & 0xF];
  // Six hex digits are made and leading zeros dropped, but at least four digits stay: 0x41 gives
  // U+0041 and 0x1F600 gives U+1F600. For code 0 the search finds nothing, and the minimum keeps
  // four zeros.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 4));
  return "U+" + digits;
}

// The UTF-8 text as code page 437 bytes; anything the code page lacks is refused, naming the
// character, so that the author can find it.
std::string ToCp437(std::string_view utf8, const std::string& field, int line) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const pc::Utf8Char c = pc::DecodeUtf8(utf8.substr(i));
    if (c.status != pc::Utf8Char::kOk) Refuse(field, line, "the text is not valid UTF-8");
    const char32_t code = c.code;
    const auto byte = pc::UnicodeToCp437(code);
    if (!byte) {
      // Control characters, including the range 0x80 to 0x9F, are named by number only; printing
      // them raw would garble the message.
      const bool printable = code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0);
      Refuse(field, line,
             "character " + CodePointName(code) +
                 (printable ? " '" + std::string(utf8.substr(i, c.length)) + "'" : "") +
                 " is not in code page 437");
    }
    out += static_cast<char>(*byte);
    i += c.length;
  }
  return out;
}

// The text between the first and the last double quote, when the line is one quoted text.
std::optional<std::string_view> Quoted(std::string_view trimmed) {
  // The size test keeps a lone quote from serving as both the opening and the closing one. Quotes
  // in between are kept, so "a"b" yields a"b.
  if (trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"') return std::nullopt;
  return trimmed.substr(1, trimmed.size() - 2);
}

// A decimal number, or hex after "0x"; with hexOnly plain hex digits.
std::optional<long> Number(std::string_view s, bool hexOnly = false) {
  s = Trim(s);
  int base = hexOnly ? 16 : 10;
  if (!hexOnly && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // A bare "0x" does not get here, as the size must exceed 2; it is then read as decimal and
    // refused at the x.
    base = 16, s.remove_prefix(2);
  }
  // Six digits at most keep the sum within a long, even one of 32 bits: FFFFFF is 16777215. The
  // prefix is already gone and does not count.
  if (s.empty() || s.size() > 6) return std::nullopt;
  long value = 0;
  for (const char c : s) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // A sign is no digit either, so a value that is returned is never negative and ByteNumber
    // needs to test only the upper limit.
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

int ByteNumber(std::string_view s, const std::string& field, int line, const std::string& what,
               bool hexOnly = false) {
  const auto value = Number(s, hexOnly);
  if (!value) {
    Refuse(field, line, what + ": \"" + std::string(Trim(s)) + "\" is not a number");
  }
  // 255 is accepted here, although JoinFields refuses a field that holds it.
  if (*value > 255) {
    Refuse(field, line, what + " " + std::to_string(*value) + " does not fit in one byte");
  }
  return static_cast<int>(*value);
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> SplitAssignment(std::string_view trimmed) {
  // The first "=" divides the line, so a value may contain further ones but a key may not.
  const auto at = trimmed.find('=');
  if (at == std::string_view::npos) return std::nullopt;
  return KeyValue{Trim(trimmed.substr(0, at)), Trim(trimmed.substr(at + 1))};
}

// Numbers may be followed by a comment; quoted texts may not, as "#" is a character there.
std::string_view NumbersOnly(std::string_view value) {
  // Without a "#", find gives npos and the whole value is kept; "0x1B # x" becomes "0x1B".
  return Trim(value.substr(0, value.find('#')));
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const auto start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The sections that are not menus.
constexpr std::array<const char*, 7> kOtherSections = {
    "Head",           "KeyNames",     "BarText",     "ReaderKeyLine",
    "ReaderHelpText", "DefaultBlock", "TitlePicture"};

// Holds the state of one reading: the section the lines belong to and the result so far. Run moves
// the result out, so a Parser serves for one source only.
class Parser {
 public:
  ZebSource Run(std::string_view utf8) {
    tools::ForEachSourceLine(utf8, [&](std::string_view raw, int line) { Line(Trim(raw), line); });
    Finish();
    return std::move(source_);
  }

 private:
  void Line(std::string_view t, int line) {
    // This test comes before the section is considered, so a key name cannot begin with "#". A
    // quoted text can, since its line begins with the quote.
    if (t.empty() || t.front() == '#') return;
    // Headers are recognised in every section, and the bracket must end the line, so a comment
    // cannot follow it.
    if (t.front() == '[' && t.back() == ']') {
      return Section(std::string(t.substr(1, t.size() - 2)), line);
    }
    if (section_.empty()) Refuse("source", line, "text before the first [section]");
    if (section_ == "Head") return HeadLine(t, line);
    if (section_ == "KeyNames") return KeyNameLine(t, line);
    if (section_ == "BarText") return source_.barPieces.push_back(QuotedText(t, line));
    if (section_ == "ReaderKeyLine") return source_.keyLinePieces.push_back(QuotedText(t, line));
    if (section_ == "ReaderHelpText") return HelpTextLine(t, line);
    if (section_ == "DefaultBlock") return BlockLine(t, line);
    if (section_ == "TitlePicture") return source_.titleLines.push_back(QuotedText(t, line));
    // Section lets only known names through and the others were handled above, so one of the menus
    // matches here.
    for (int m = 0; m < kMenuCount; ++m) {
      if (section_ == kMenuFieldNames[static_cast<std::size_t>(m)]) {
        return source_.menus[static_cast<std::size_t>(m)].push_back(QuotedText(t, line));
      }
    }
  }

  void Section(std::string name, int line) {
    const bool known =
        std::find(kOtherSections.begin(), kOtherSections.end(), name) != kOtherSections.end() ||
        std::find(kMenuFieldNames.begin(), kMenuFieldNames.end(), name) != kMenuFieldNames.end();
    if (!known) Refuse(name, line, "unknown section [" + name + "]");
    // The line stored for a section doubles as the mark that it was seen. A section cannot be
    // continued further down, even with the same name.
    if (source_.sectionLine.count(name) != 0) {
      Refuse(
          name, line,
          "section given twice (first on line " + std::to_string(source_.sectionLine[name]) + ")");
    }
    source_.sectionLine[name] = line;
    section_ = std::move(name);
  }

  SourceText QuotedText(std::string_view t, int line) {
    const auto text = Quoted(t);
    if (!text) Refuse(section_, line, "expected a text in double quotes");
    return SourceText{ToCp437(*text, section_, line), line};
  }

  void HeadLine(std::string_view t, int line) {
    const auto kv = SplitAssignment(t);
    if (!kv) Refuse(section_, line, "expected name = number");
    const auto it = std::find(kHeadNames.begin(), kHeadNames.end(), kv->key);
    if (it == kHeadNames.end()) {
      Refuse(section_, line, "unknown setting \"" + std::string(kv->key) + "\"");
    }
    const auto index = static_cast<std::size_t>(it - kHeadNames.begin());
    const std::string field = kHeadNames[index];
    // The stored line, not the value, shows a repeat, because 0 is a valid value.
    if (source_.headLine[index] != 0) Refuse(field, line, "given twice");
    source_.head[index] = ByteNumber(NumbersOnly(kv->value), field, line, "value");
    source_.headLine[index] = line;
  }

  void KeyNameLine(std::string_view t, int line) {
    const auto kv = SplitAssignment(t);
    // A line without "=" yields empty codes, where no slash can be found, so one test below covers
    // both faults. For "ESC = 27 / 1" the character code is 27 and the scan code 1; Number trims
    // the blanks around the slash.
    const auto codes = kv ? NumbersOnly(kv->value) : std::string_view();
    const auto slash = codes.find('/');
    if (!kv || slash == std::string_view::npos) {
      Refuse(section_, line, "expected NAME = character code / scan code");
    }
    KeyNameEntry entry;
    entry.name = ToCp437(kv->key, section_, line);
    entry.charCode = ByteNumber(codes.substr(0, slash), section_, line, "character code");
    entry.scanCode = ByteNumber(codes.substr(slash + 1), section_, line, "scan code");
    entry.line = line;
    source_.keyNames.push_back(std::move(entry));
  }

  void HelpTextLine(std::string_view t, int line) {
    // A text line may contain "=" too: 5 "a = b" splits with the key 5 "a, which is not colour,
    // and so goes on to the column reading below.
    if (const auto kv = SplitAssignment(t); kv && kv->key == "colour") {
      if (source_.helpColourLine != 0) Refuse(section_, line, "colour given twice");
      source_.helpColour = ByteNumber(NumbersOnly(kv->value), section_, line, "colour");
      source_.helpColourLine = line;
      return;
    }
    const auto quote = t.find('"');
    // What stands before the first quote must be a number; a line that starts with the quote has
    // an empty column and is refused.
    const auto column = quote == std::string_view::npos ? std::nullopt : Number(t.substr(0, quote));
    if (!column) Refuse(section_, line, "expected colour = number, or column \"text\"");
    // HelpText adds the column to '0', so the limit keeps the sum at 248 or less.
    if (*column > 200) {
      Refuse(section_, line, "column " + std::to_string(*column) + " is too large");
    }
    source_.helpLines.push_back(
        HelpLine{static_cast<int>(*column), QuotedText(t.substr(quote), line).text, line});
  }

  void BlockLine(std::string_view t, int line) {
    const auto kv = SplitAssignment(t);
    if (!kv) Refuse(section_, line, "expected marker = \"...\", levelN = bytes or shadow = bytes");
    if (kv->key == "marker") {
      source_.marker = QuotedText(kv->value, line);
      return;
    }
    ByteRow* row = nullptr;
    if (kv->key == "shadow") row = &source_.shadow;
    // The sixth character is the index: "level3" selects levels[3], and "level6" leaves row null
    // and is refused below.
    if (kv->key.size() == 6 && kv->key.substr(0, 5) == "level" && kv->key[5] >= '0' &&
        kv->key[5] <= '5') {
      row = &source_.levels[static_cast<std::size_t>(kv->key[5] - '0')];
    }
    if (row == nullptr) Refuse(section_, line, "unknown entry \"" + std::string(kv->key) + "\"");
    if (row->line != 0) Refuse(section_, line, std::string(kv->key) + " given twice");
    // Set before the bytes are read, so a row with no bytes still counts as given. The number of
    // bytes is not tested here.
    row->line = line;
    for (const auto word : Words(NumbersOnly(kv->value))) {
      row->bytes.push_back(
          ByteNumber(word, section_, line, std::string(kv->key) + " byte", /*hexOnly=*/true));
    }
  }

  void Finish() {
    for (const char* name : kOtherSections) {
      if (source_.sectionLine.count(name) == 0) Refuse(name, 0, "section is missing");
    }
    for (const char* name : kMenuFieldNames) {
      if (source_.sectionLine.count(name) == 0) Refuse(name, 0, "section is missing");
    }
    for (std::size_t i = 0; i < kHeadNames.size(); ++i) {
      if (source_.headLine[i] == 0) {
        Refuse(kHeadNames[i], source_.sectionLine["Head"], "setting is missing");
      }
    }
    if (source_.helpColourLine == 0) {
      Refuse("ReaderHelpText", source_.sectionLine["ReaderHelpText"], "colour = ... is missing");
    }
    if (source_.marker.line == 0) {
      Refuse("DefaultBlock", source_.sectionLine["DefaultBlock"], "marker = ... is missing");
    }
  }

  ZebSource source_;
  std::string section_;
};

}  // namespace

ZebSource ParseZebSource(std::string_view utf8) {
  return Parser().Run(utf8);
}

}  // namespace zebgen
