/*
 * Converts between the bytes of an attribute block and a look file's text, and merges the settings
 * of such a file into a block. Every direction shares one numbering of the fields, counted from 0
 * after the marker: seven for each of the six levels, then three for the shadow, so the order of
 * the name tables is also the order in the block. Reading splits the text into lines, keeps the
 * current section between them and gathers errors instead of stopping at the first. Merging does
 * not look at those errors, so a caller has to check them before it applies the look.
 */
#include "installer/look_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "zebmenu/app/look.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

// The sections in block order: the six level records, then the shadow.
constexpr int kLevels = 6;
constexpr int kFieldsPerLevel = 7;
// A section's index here is its level number and the base of its fields, so an entry may only move
// together with the block layout. Names in a file must match these exactly, capitals included.
constexpr std::array<std::string_view, kLevels + 1> kSections = {
    "Menüleiste", "Ebene 1", "Ebene 2", "Ebene 3", "Ebene 4", "Schwarzweiß", "Schatten"};
constexpr std::array<std::string_view, kFieldsPerLevel> kLevelKeys = {
    "Rahmenart",   "Fensterfarbe", "Zusatzfarbe", "Textfarbe",
    "Hotkeyfarbe", "Balkenfarbe",  "Sperrfarbe"};
// The order must agree with the values in FieldValue and the cases in SetField, which count these
// keys from 0.
constexpr std::array<std::string_view, 3> kShadowKeys = {"Position", "Breite", "Farbe"};
// 6 * 7 + 3 gives 45 fields; a key added or dropped without a change of the block size stops the
// build here.
static_assert(kLevels * kFieldsPerLevel + kShadowKeys.size() == kLookFields);

constexpr int kShadowSection = kLevels;
// The two states without a known section are negative, so they cannot be mistaken for an index
// into kSections.
constexpr int kBeforeSections = -1;
constexpr int kUnknownSection = -2;

// Longest piece of a line quoted back in a message.
constexpr std::size_t kQuotedMost = 40;

// The result is a view into the same characters, valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\f\v";
  const std::size_t first = text.find_first_not_of(kBlank);
  // A text of blanks alone has to leave here, because substr from npos would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Length of the UTF-8 sequence at the front of text, 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view text) {
  // The caller must pass at least one byte, since the lead byte is read before the size is tested.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed second byte shuts out overlong forms after 0xE0 and 0xF0, the surrogates after
    // 0xED and values above U+10FFFF after 0xF4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size comes first in the test, so a sequence cut off by the end of the text is refused
  // before its missing bytes are read.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// A piece of the file as a message quotes it.
std::string Quoted(std::string_view text) {
  return "„" + ShownText(text, kQuotedMost) + "“";
}

enum class Number { Taken, TooLarge, NotANumber };

// Decimal digits, or "0x" and hex digits.
Number ReadNumber(std::string_view text, std::uint8_t& value) {
  // value is written only when the result is Taken. All characters are looked at even once the
  // number is too large, so "999x" is NotANumber while "999" is TooLarge.
  unsigned base = 10;
  // A bare "0x" is not taken as a prefix; it stays decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return Number::NotANumber;
  unsigned number = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return Number::NotANumber;
    }
    // Held just above the range, so that any number of digits fits.
    number = std::min(number * base + digit, 256u);
  }
  if (number > 255) return Number::TooLarge;
  value = static_cast<std::uint8_t>(number);
  return Number::Taken;
}

int IndexOf(std::string_view name, const auto& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SectionName(int section) {
  return "[" + std::string(kSections[static_cast<std::size_t>(section)]) + "]";
}

// The block field (from 0, after the marker) of key in section; -1 when it has none.
int FieldOf(int section, std::string_view key) {
  // For example, "Textfarbe" in "Ebene 1" is 1 * 7 + 3 = 10, and "Breite" of the shadow is 42 + 1
  // = 43.
  if (section == kShadowSection) {
    const int k = IndexOf(key, kShadowKeys);
    return k < 0 ? -1 : kLevels * kFieldsPerLevel + k;
  }
  const int k = IndexOf(key, kLevelKeys);
  return k < 0 ? -1 : section * kFieldsPerLevel + k;
}

// One file's reading, line by line.
class Reader {
 public:
  LookReading Read(std::string_view text) {
    // Left in place, the mark would stick to the first line, as Trimmed does not remove it, and a
    // section heading there would not be recognised.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
    int line = 0;
    // A line ends with LF, CR LF or CR alone, as editors of every kind write them.
    while (!text.empty()) {
      const std::size_t end = text.find_first_of("\r\n");
      TakeLine(++line, text.substr(0, end));
      if (end == std::string_view::npos) break;
      // CR LF has to go as one line end; taken as two it would add an empty line each time and put
      // the line numbers in the messages out.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    // The result is moved out, so a Reader serves for one text only.
    return std::move(reading_);
  }

 private:
  void Error(int line, std::string text) { reading_.errors.push_back({line, std::move(text)}); }

  void TakeLine(int line, std::string_view text) {
    // The comment is cut off before anything else is looked at, so a "#" cannot be part of a name
    // or value.
    text = Trimmed(text.substr(0, text.find('#')));
    if (text.empty()) return;
    // One character cannot be both brackets, so the text has at least two here and size() - 2
    // cannot wrap around.
    if (text.front() == '[' && text.back() == ']') {
      TakeSection(line, Trimmed(text.substr(1, text.size() - 2)));
      return;
    }
    const std::size_t equals = text.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trimmed(text.substr(0, equals));
    // A line without "=" and one with nothing before it both end here; past this point equals is a
    // real position.
    if (key.empty()) {
      Error(line, Quoted(text) + " ist keine Zeile der Form Schlüssel = Wert");
      return;
    }
    TakeValue(line, key, Trimmed(text.substr(equals + 1)));
  }

  void TakeSection(int line, std::string_view name) {
    section_ = IndexOf(name, kSections);
    if (section_ < 0) {
      // IndexOf's -1 is the same number as kBeforeSections, so it must be replaced, or the keys
      // that follow would be reported as standing before the first section.
      section_ = kUnknownSection;
      Error(line, "unbekannter Abschnitt " + Quoted("[" + std::string(name) + "]"));
      return;
    }
    int& seen = sectionLines_[static_cast<std::size_t>(section_)];
    // Lines count from 1, so 0 means not seen yet. A repeated section is an error but stays the
    // current one, so its keys are still checked.
    if (seen != 0) {
      Error(line, "der Abschnitt " + SectionName(section_) + " steht schon in Zeile " +
                      std::to_string(seen));
    } else {
      seen = line;
    }
  }

  void TakeValue(int line, std::string_view key, std::string_view value) {
    // The keys of a section the reader does not know are that section's error already.
    if (section_ == kUnknownSection) return;
    if (section_ == kBeforeSections) {
      Error(line, Quoted(key) + " steht vor dem ersten Abschnitt");
      return;
    }
    const int field = FieldOf(section_, key);
    if (field < 0) {
      Error(line, "unbekannter Schlüssel " + Quoted(key) + " in " + SectionName(section_));
      return;
    }
    int& seen = fieldLines_[static_cast<std::size_t>(field)];
    if (seen != 0) {
      Error(line, Quoted(key) + " in " + SectionName(section_) + " steht schon in Zeile " +
                      std::to_string(seen));
      return;
    }
    // Noted before the value is read, so a key with a bad value counts as named and a second one
    // is still reported as a repeat.
    seen = line;
    std::uint8_t number = 0;
    switch (ReadNumber(value, number)) {
      case Number::Taken:
        reading_.look.fields[static_cast<std::size_t>(field)] = number;
        break;
      case Number::TooLarge:
        Error(line, Quoted(value) + " ist größer als 255");
        break;
      case Number::NotANumber:
        Error(line,
              Quoted(value) + " ist keine Zahl von 0 bis 255 (dezimal oder hexadezimal mit 0x)");
        break;
    }
  }

  LookReading reading_;
  int section_ = kBeforeSections;
  std::array<int, kSections.size()> sectionLines_{};
  std::array<int, kLookFields> fieldLines_{};
};

// The colours of a level record after its frame style, in block order.
constexpr std::array<std::uint8_t app::Level::*, kFieldsPerLevel - 1> kColours = {
    &app::Level::window, &app::Level::extra, &app::Level::text,
    &app::Level::hotkey, &app::Level::bar,   &app::Level::disabled};

// A field of the block (from 0, after the marker) in the look, by its name there.
std::uint8_t FieldValue(const app::Look& look, int field) {
  // Undoes the numbering of FieldOf: field 10 is level 10 / 7 = 1 with k = 3, which is
  // kColours[2], the text colour. The frame style is an enum, so it cannot stand in that table and
  // is handled apart.
  if (field >= kLevels * kFieldsPerLevel) {
    const app::Shadow& shadow = look.shadow;
    const std::array<std::uint8_t, kShadowKeys.size()> values = {
        static_cast<std::uint8_t>(shadow.position), shadow.width, shadow.colour};
    return values[static_cast<std::size_t>(field - kLevels * kFieldsPerLevel)];
  }
  const app::Level& level = look.level(field / kFieldsPerLevel);
  const int k = field % kFieldsPerLevel;
  if (k == 0) return static_cast<std::uint8_t>(level.frame);
  return level.*kColours[static_cast<std::size_t>(k - 1)];
}

// The counterpart of FieldValue; both must give a field number the same meaning, or a look written
// out would come back changed.
void SetField(app::Look& look, int field, std::uint8_t value) {
  if (field >= kLevels * kFieldsPerLevel) {
    app::Shadow& shadow = look.shadow;
    switch (field - kLevels * kFieldsPerLevel) {
      case 0:
        shadow.position = static_cast<app::ShadowPosition>(value);
        break;
      case 1:
        shadow.width = value;
        break;
      default:
        shadow.colour = value;
        break;
    }
    return;
  }
  app::Level& level = look.level(field / kFieldsPerLevel);
  const int k = field % kFieldsPerLevel;
  if (k == 0) {
    level.frame = static_cast<app::Frame>(value);
  } else {
    level.*kColours[static_cast<std::size_t>(k - 1)] = value;
  }
}

std::string Hex(std::uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

}  // namespace

LookReading ReadLook(std::string_view text) {
  return Reader().Read(text);
}

std::string LookText(std::string_view block, std::string_view programName, std::string_view note) {
  // The block must be one that FromBlock accepts, as its result is used without a test.
  const app::Look look = *app::Look::FromBlock(block);
  const auto byte = [&](int field) { return FieldValue(look, field); };
  // The heading and the note start with "#", so ReadLook skips them. Both texts must be free of
  // line breaks, which would end the comment early.
  std::string text = "# " + std::string(programName) + "-Look 1\n";
  if (!note.empty()) text += "# " + std::string(note) + "\n";
  for (int level = 0; level < kLevels; ++level) {
    text += "\n" + SectionName(level) + "\n";
    for (int k = 0; k < kFieldsPerLevel; ++k) {
      const std::uint8_t value = byte(level * kFieldsPerLevel + k);
      // The frame style is a number in a list, the others are colours.
      text += std::string(kLevelKeys[static_cast<std::size_t>(k)]) + " = " +
              (k == 0 ? std::to_string(value) : Hex(value)) + "\n";
    }
  }
  text += "\n" + SectionName(kShadowSection) + "\n";
  for (std::size_t k = 0; k < kShadowKeys.size(); ++k) {
    text += std::string(kShadowKeys[k]) + " = " +
            std::to_string(byte(kLevels * kFieldsPerLevel + static_cast<int>(k))) + "\n";
  }
  return text;
}

// most counts characters, not bytes. The ellipsis is added only when something is left over: with
// most = 2, "ab" stays as it is and "abc" becomes "ab…".
std::string ShownText(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t shown = 0;
  while (!text.empty()) {
    if (shown == most) {
      out += "…";
      break;
    }
    const std::size_t length = SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    // C1 control characters are the two-byte sequences 0xC2 0x80 to 0xC2 0x9F.
    const bool control =
        lead < 0x20 || lead == 0x7F ||
        (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
    // For a broken sequence only one byte is dropped, so reading picks up again at the next: 0xC3
    // followed by "A" shows as "?A". A control character goes whole, as one "?".
    if (length == 0 || control) {
      out += '?';
      text.remove_prefix(length == 0 ? 1 : length);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
    ++shown;
  }
  return out;
}

std::string AppliedLook(const Look& look, std::string block) {
  app::Look applied = *app::Look::FromBlock(block);
  for (std::size_t field = 0; field < look.fields.size(); ++field) {
    // A field set to 0 is still set; only an empty one leaves the block's own value.
    if (look.fields[field]) SetField(applied, static_cast<int>(field), *look.fields[field]);
  }
  return applied.ToBlock(block);
}
