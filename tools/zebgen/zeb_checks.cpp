/*
 * Refuses a parsed source at the first value that breaks a rule of the data file. CheckZebSource
 * runs the section checks in a fixed order, and each reports by throwing a ZebError through
 * Refuse, so later checks may rely on what earlier ones let pass. CheckKeyNames settles the key
 * table before CheckKeyLine and CheckHelpText look their buttons up in it, and CheckMenus settles
 * the width menu before CheckShadow takes its limit from it. The source is only read. Its texts
 * are code page 437, one byte a character, so sizes count characters directly, and messages turn
 * them back into UTF-8.
 */
#include "tools/zebgen/zeb_checks.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "tools/zebgen/zeb_fields.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace zebgen {

namespace {

constexpr std::size_t kKeyNameCount = 14;
constexpr std::size_t kTitleLines = 7;
// Columns 5 to 80 hold 80 - 5 + 1 = 76 characters.
constexpr std::size_t kTitleWidth = 76;  // shown from column 5
constexpr std::size_t kBarWidth = 80;
// 8 marker bytes, 6 levels of 7 bytes and 3 shadow bytes: 8 + 42 + 3 = 53.
constexpr std::size_t kBlockSize = 53;
constexpr std::size_t kMenuWindowWidth = 80;
constexpr int kHelpInside = 72;         // the help box is 74 columns wide
constexpr std::size_t kHelpLines = 22;  // it opens on row 2 of a 25-line screen

// Because this never returns, callers go on without an else: a pointer or size tested just before
// a Refuse can be used right after it.
[[noreturn]] void Refuse(const std::string& field, int line, const std::string& message) {
  throw ZebError{field, line, message};
}

std::string Show(std::string_view cp437) {
  return "\"" + pc::Cp437ToUtf8(cp437) + "\"";
}
// The view points at the parameter itself, which lives long enough because Show builds its own
// string before returning.
std::string ShowChar(char c) {
  return Show(std::string_view(&c, 1));
}
// Gives two digits from the low eight bits: 0x1F becomes 1 and 15, printed as "0x1F". Higher bits
// are dropped, so it suits byte values only.
std::string Hex(int value) {
  static const char* const kDigits = "0123456789ABCDEF";
  return std::string("0x") + kDigits[(value >> 4) & 0xF] + kDigits[value & 0xF];
}
// Where char is signed, 0xC4 would compare as -60. Going through an unsigned byte keeps range
// tests such as "<= 32" right for the upper half of the code page.
std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}
char Upper(char c) {
  return static_cast<char>(pc::Cp437Upper(Byte(c)));
}
std::size_t Count(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}
std::string WithoutMarks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '@') out += c;
  }
  return out;
}

// A colour whose foreground equals its background shows nothing.
bool Readable(int colour) {
  // The whole upper half counts as background: 0x77 compares 7 with 7 and is refused, while 0x87
  // compares 7 with 8 and passes.
  return (colour & 0x0F) != (colour >> 4);
}

// The character code wins: 27/0 gives 27, and the scan code counts only when the character code is
// 0. Both kinds end up in one number range, so a single comparison tells keys apart.
int KeyCodeOf(const KeyNameEntry& key) {
  return key.charCode != 0 ? key.charCode : pc::keys::kExtendedCode + key.scanCode;
}

// The entry a bracketed name on screen turns into; the last match wins, as on screen.
const KeyNameEntry* FindKey(const ZebSource& source, std::string_view name) {
  // The loop runs on after a match to let the last one win. The result points into
  // source.keyNames, or is null when no name matches exactly, capitals included.
  const KeyNameEntry* found = nullptr;
  for (const auto& key : source.keyNames) {
    if (key.name == name) found = &key;
  }
  return found;
}

// The names between "[" and "]" of a visible line, paired in order the way the program
// turns them into mouse areas; a lone or nested bracket would pair the wrong way.
std::vector<std::string> ButtonNames(std::string_view visible, const std::string& field, int line) {
  // "[F1] text [ESC]" gives F1 and ESC, in that order. A line without brackets gives an empty
  // list, which callers accept.
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos < visible.size()) {
    // Looking for either bracket, not just "[", is what catches a "]" that comes first.
    const auto open = visible.find_first_of("[]", pos);
    if (open == std::string_view::npos) break;
    if (visible[open] == ']') Refuse(field, line, "a \"]\" without its \"[\"");
    // The next bracket of either kind must be the closing one. In "[F1[ESC]" it is a second "[",
    // so the line is refused instead of giving the name "F1[ESC".
    const auto close = visible.find_first_of("[]", open + 1);
    if (close == std::string_view::npos || visible[close] == '[') {
      Refuse(field, line, "a \"[\" without its \"]\"");
    }
    if (close == open + 1) Refuse(field, line, "an empty key name \"[]\"");
    names.emplace_back(visible.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  return names;
}

void CheckHead(const ZebSource& source) {
  const auto& head = source.head;
  if (head[1] != 25 && head[1] != 43 && head[1] != 50) {
    Refuse("ScreenLines", source.headLine[1],
           std::to_string(head[1]) + " is no line mode; use 25, 43 or 50");
  }
  // The entry each pull-down opens on at the first start.
  const std::array<int, 4> entries = {2, 7, 3, 9};
  // Limit i belongs to head[i + 2], so the last one, 9, is for head[5]. The limits 2, 7 and 3
  // equal the entry counts CheckMenus demands of the load/save, level and shadow menus; a change
  // there has to be made here too.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int value = head[i + 2];
    if (value < 1 || value > entries[i]) {
      Refuse(kHeadNames[i + 2], source.headLine[i + 2],
             std::to_string(value) + " is no entry of its pull-down (1 to " +
                 std::to_string(entries[i]) + ")");
    }
  }
  // 5 and 8 lie inside the range 1 to 9 and pass the loop above, so they need a test of their own.
  // The information menu has no MenuId, which is why its separators are plain numbers here.
  if (head[5] == 5 || head[5] == 8) {
    Refuse("InfoChoice", source.headLine[5],
           "entry " + std::to_string(head[5]) + " of the information menu is a separator line");
  }
}

// Expects the parser to have entered the section in sectionLine, since at() throws
// std::out_of_range for a name it does not hold. The count is tested first, then each entry, and
// last the two keys the boxes need.
void CheckKeyNames(const ZebSource& source) {
  const std::string field = "KeyNames";
  if (source.keyNames.size() != kKeyNameCount) {
    Refuse(field, source.sectionLine.at(field),
           std::to_string(source.keyNames.size()) + " key names; the file holds exactly " +
               std::to_string(kKeyNameCount));
  }
  for (std::size_t i = 0; i < source.keyNames.size(); ++i) {
    const auto& key = source.keyNames[i];
    if (key.name.empty()) Refuse(field, key.line, "a key without a name");
    // ButtonNames would split a name at a bracket, and CheckKeyLine takes every "@" out before it
    // looks names up, so such a name could never be matched there.
    if (key.name.find_first_of("[]@") != std::string::npos) {
      Refuse(
          field, key.line,
          "the name " + Show(key.name) + " holds \"[\", \"]\" or \"@\", so no button can show it");
    }
    if (key.charCode == 0 && key.scanCode == 0) {
      Refuse(field, key.line,
             Show(key.name) + " = 0/0 would act as its first letter, not as a key of its own");
    }
    // Only earlier entries are compared, so the message can point back to the first use. Without
    // this test FindKey would quietly prefer the later entry and hide the earlier one.
    for (std::size_t j = 0; j < i; ++j) {
      if (source.keyNames[j].name == key.name) {
        Refuse(field, key.line,
               Show(key.name) + " is given twice (first on line " +
                   std::to_string(source.keyNames[j].line) + ")");
      }
    }
  }
  // The boxes' buttons [ESC] and [RETURN] must give ESC and Enter when clicked.
  for (const auto& [name, code] : {std::pair{"ESC", 27}, std::pair{"RETURN", 13}}) {
    const auto* key = FindKey(source, name);
    if (key == nullptr) {
      Refuse(field, source.sectionLine.at(field),
             std::string("no entry for ") + name + ": a click on [" + name +
                 "] would not give the key");
    }
    // Both halves must match. KeyCodeOf would turn 27/1 into 27 as well, but the entry is refused
    // here because its scan code is not 0.
    if (key->charCode != code || key->scanCode != 0) {
      Refuse(field, key->line,
             std::string(name) + " must be " + std::to_string(code) + "/0, not " +
                 std::to_string(key->charCode) + "/" + std::to_string(key->scanCode));
    }
  }
}

// One item as it stands in the bar, with its blanks and marks: " @I@NSTALL " has the hotkey I. The
// line is that of the piece in which the item starts.
struct BarItem {
  std::string text;
  char hotkey;
  int line;
};

// Items are a blank, "@", the hotkey, "@", the rest of one word and a blank, side by side;
// the program measures them by their blanks, so nothing else may stand between them.
std::vector<BarItem> BarItems(const ZebSource& source) {
  // In " @I@NSTALL " the marks stand at 1 and 3, the hotkey at 2 and the closing blank at 10. The
  // item is 11 bytes long and the next must start at 11 with a blank of its own, so two blanks
  // separate neighbours.
  const std::string field = "BarText";
  const std::string bar = JoinedText(source.barPieces);
  if (bar.empty()) Refuse(field, source.sectionLine.at(field), "the bar is empty");
  std::vector<BarItem> items;
  std::size_t pos = 0;
  while (pos < bar.size()) {
    const int line = LineAt(source.barPieces, pos);
    const std::string number = "item " + std::to_string(items.size() + 1);
    // The length test has to come before the tests of bar[pos + 2] and bar[pos + 3]; it stops the
    // chain when fewer than four characters are left.
    if (bar.compare(pos, 2, " @") != 0 || pos + 4 > bar.size() || bar[pos + 2] == ' ' ||
        bar[pos + 2] == '@' || bar[pos + 3] != '@') {
      Refuse(field, line,
             number + " at " + Show(bar.substr(pos, 16)) +
                 " does not start with a blank and its first letter between two \"@\"");
    }
    // Searching for a blank or a mark, whichever comes first, shows a second marked letter inside
    // the word before its end is reached.
    const auto end = bar.find_first_of(" @", pos + 4);
    if (end == std::string::npos) {
      Refuse(field, line, number + " " + Show(bar.substr(pos)) + " does not end with a blank");
    }
    if (bar[end] == '@') {
      Refuse(field, line,
             number + " " + Show(bar.substr(pos, end + 1 - pos)) +
                 " holds a further \"@\": one marked letter per item");
    }
    items.push_back({bar.substr(pos, end + 1 - pos), bar[pos + 2], line});
    pos = end + 1;
  }
  return items;
}

void CheckBar(const ZebSource& source) {
  const std::string field = "BarText";
  const int sectionLine = source.sectionLine.at(field);
  // Runs first because it refuses an empty or badly formed bar; from here on there is at least one
  // item, and each has a hotkey.
  const auto items = BarItems(source);
  const std::string bar = JoinedText(source.barPieces);
  // Marks take no column, and MeasureMenuBar erases them too: " @I@NSTALL " has 11 bytes but
  // covers 9 columns.
  if (bar.size() - Count(bar, '@') > kBarWidth) {
    Refuse(field, sectionLine,
           "the bar is " + std::to_string(bar.size() - Count(bar, '@')) +
               " columns wide; row 1 has " + std::to_string(kBarWidth));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (Upper(item.hotkey) != item.hotkey) {
      Refuse(field, item.line,
             "hotkey " + ShowChar(item.hotkey) + " of " + Show(item.text) +
                 " must be a capital: the bar looks typed keys up in capitals");
    }
    // No folding of case is needed here, as every hotkey reached so far has passed the capital
    // test above.
    for (std::size_t j = 0; j < i; ++j) {
      if (items[j].hotkey == item.hotkey) {
        Refuse(field, item.line,
               "hotkey " + ShowChar(item.hotkey) + " of " + Show(item.text) +
                   " is already the hotkey of " + Show(items[j].text));
      }
    }
  }
  // Has to stand before the position tests below, since items[3] needs at least four items.
  if (items.size() < 5) {
    Refuse(field, sectionLine,
           std::to_string(items.size()) +
               " items; the bar needs load/save, colours, shadow, information and exit");
  }
  // The branches are tied to positions: 1 load/save, 4 information, the last one exits.
  if (items.front().text != " @I@NSTALL ") {
    Refuse(field, items.front().line,
           "the first item must be \" @I@NSTALL \" (the load/save item), not " +
               Show(items.front().text));
  }
  if (items[3].hotkey != 'P') {
    Refuse(field, items[3].line,
           "the information item " + Show(items[3].text) +
               " must have the hotkey P: F1 and the first start type P and A to open the manual");
  }
  if (items.back().text != " @F@EIERABEND ") {
    Refuse(field, items.back().line,
           "the last item must be \" @F@EIERABEND \" (the exit), not " + Show(items.back().text));
  }
}

bool IsSeparator(char c) {
  // Each \x escape ends at the next backslash. A character added after one must not be a hex
  // digit, or it would be read as part of the escape.
  return std::string_view("-=\xc4\xcd\xf0\xf9\xfa\xfe").find(c) != std::string_view::npos;
}

// What one menu must satisfy. The id picks both the field name and the entries, and equal limits
// mean a fixed count, because the choice is acted on by its number.
struct MenuRule {
  MenuId id;
  std::size_t fewest;
  std::size_t most;
  const char* what;     // what the entries stand for
  bool leftRightLeave;  // dropped from the bar: Left and Right leave it
};

// The first character of an entry is its hotkey and the rest is the text: "LLoad" means hotkey L
// in "Load". Width and the search for the hotkey use the text alone.
void CheckMenu(const ZebSource& source, const MenuRule& rule) {
  const std::string field = kMenuFieldNames[static_cast<std::size_t>(rule.id)];
  const auto& entries = source.menus[static_cast<std::size_t>(rule.id)];
  const std::size_t n = entries.size();
  if (n < rule.fewest || n > rule.most) {
    const std::string wanted =
        rule.fewest == rule.most ? "exactly " + std::to_string(rule.fewest)
                                 : std::to_string(rule.fewest) + " to " + std::to_string(rule.most);
    Refuse(field, source.sectionLine.at(field),
           std::to_string(n) + " entries; the program needs " + wanted + " (" + rule.what + ")");
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto& entry = entries[i];
    const std::string number = "entry " + std::to_string(i + 1);
    // Must precede the lines below, which read the first character and cut it off.
    if (entry.text.empty()) Refuse(field, entry.line, number + " is empty");
    // MenuText closes each entry with "|", so one inside an entry would split it in two and shift
    // the numbers of all later choices.
    if (entry.text.find('|') != std::string::npos) {
      Refuse(field, entry.line, number + " holds \"|\", which ends an entry");
    }
    const char key = entry.text[0];
    const std::string text = entry.text.substr(1);
    if (key == '@' || IsSeparator(key)) {
      Refuse(field, entry.line,
             number + " starts with " + ShowChar(key) +
                 (key == '@' ? " and cannot be chosen" : " and is a separator line") +
                 ", but every entry of this menu is a choice the program acts on");
    }
    if (text.find('@') != std::string::npos) {
      Refuse(field, entry.line, number + " " + Show(entry.text) + " holds \"@\" in its text");
    }
    // Four columns are needed besides the text, so the longest allowed text has 76 characters: 76
    // + 4 = 80.
    if (text.size() + 4 > kMenuWindowWidth) {
      Refuse(field, entry.line,
             number + " is " + std::to_string(text.size()) +
                 " characters long; the menu would be "
                 "wider than the screen");
    }
    // A blank or lower code in first place means no hotkey. The tests for occurrence, K and M, and
    // duplicates are skipped, so several such entries may share a menu.
    if (Byte(key) <= 32) continue;  // an entry without a marked hotkey
    // Capitals count in this search: "SSave" passes, but "sSave" is refused because "Save" holds
    // no small s.
    if (text.find(key) == std::string::npos) {
      Refuse(field, entry.line,
             number + ": the hotkey " + ShowChar(key) + " does not occur in " + Show(text));
    }
    // Typed K and M are also the second bytes of Left and Right, and end such a menu.
    if (rule.leftRightLeave && (Upper(key) == 'K' || Upper(key) == 'M')) {
      Refuse(field, entry.line,
             number + ": the hotkey " + ShowChar(key) +
                 " cannot be used in a menu dropped from the bar (a capital K or M leaves it)");
    }
    // Duplicates are compared in capitals, so l and L clash even though the search above tells
    // them apart.
    for (std::size_t j = 0; j < i; ++j) {
      if (Upper(entries[j].text[0]) == Upper(key)) {
        Refuse(field, entry.line,
               number + ": the hotkey " + ShowChar(key) + " is already the hotkey of entry " +
                   std::to_string(j + 1));
      }
    }
  }
}

// Every MenuId needs its row in this table. A missing last row would be filled with zeros, and so
// hold the load/save menu to 0 entries.
void CheckMenus(const ZebSource& source) {
  // The width menu opens on row 5, so 19 entries and its frame still fit 25 lines.
  const std::array<MenuRule, kMenuCount> rules = {{
      {kLoadSaveMenu, 2, 2, "load, save", true},
      {kLevelMenu, 7, 7, "menu bar, menu levels 1 to 4, monochrome set, reset", true},
      {kElementMenu, 7, 7, "frame style, window, extra, text, hotkey, bar and disabled colour",
       false},
      {kShadowMenu, 3, 3, "position, width, colour", true},
      {kShadowPositionMenu, 5, 5, "none, above left, above right, below left, below right", false},
      {kShadowWidthMenu, 3, 19, "one entry per width, from 1 up", false},
      {kShadowColourMenu, 3, 3, "colours 7, 8 and 128", false},
  }};
  for (const auto& rule : rules) CheckMenu(source, rule);
}

void CheckHelpText(const ZebSource& source) {
  const std::string field = "ReaderHelpText";
  if (!Readable(source.helpColour)) {
    Refuse(field, source.helpColourLine,
           "colour " + Hex(source.helpColour) + " has the same foreground and background");
  }
  if (source.helpLines.empty() || source.helpLines.size() > kHelpLines) {
    Refuse(field, source.sectionLine.at(field),
           std::to_string(source.helpLines.size()) + " lines; the help box shows 1 to " +
               std::to_string(kHelpLines));
  }
  for (const auto& line : source.helpLines) {
    const int length = static_cast<int>(line.text.size());
    // Columns count from 1: five characters from column 10 end at 10 - 1 + 5 = 14. A centred line
    // (column 0) is held to its length alone.
    const int last = line.column == 0 ? length : line.column - 1 + length;
    if (last > kHelpInside) {
      Refuse(field, line.line,
             "the line reaches column " + std::to_string(last) + "; the help box has " +
                 std::to_string(kHelpInside));
    }
    if (line.text.find('|') != std::string::npos) {
      Refuse(field, line.line, "the line holds \"|\", which ends a line");
    }
    // Any key of the table will do for a help button; only CheckKeyLine also asks whether the
    // reader acts on it.
    for (const auto& name : ButtonNames(line.text, field, line.line)) {
      if (FindKey(source, name) == nullptr) {
        Refuse(field, line.line, "[" + pc::Cp437ToUtf8(name) + "] has no entry in KeyNames");
      }
    }
  }
}

// The pieces are joined before testing, so marks and brackets may span two of them. That is why
// messages give the line of the section, not of a piece.
void CheckKeyLine(const ZebSource& source) {
  const std::string field = "ReaderKeyLine";
  const int line = source.sectionLine.at(field);
  const std::string text = JoinedText(source.keyLinePieces);
  if (text.empty()) Refuse(field, line, "the key line is empty");
  if (Count(text, '@') % 2 != 0) Refuse(field, line, "an \"@\" without its partner");
  // Brackets are paired on the text without marks, so "[@F1@]" is looked up as F1.
  const std::string visible = WithoutMarks(text);
  if (visible.size() > kBarWidth) {
    Refuse(field, line,
           "the key line is " + std::to_string(visible.size()) + " columns wide; a row has " +
               std::to_string(kBarWidth));
  }
  // Keys the reader acts on: ESC, F1, F4, F5, F6, Home, Up, PgUp, End, Down, PgDn,
  // Ctrl+PgDn, Ctrl+PgUp.
  namespace keys = pc::keys;
  // These codes must be in the same form as those the local KeyCodeOf makes from a table entry, as
  // the two are compared as plain numbers.
  static constexpr std::array<int, 13> kReaderKeys = {
      keys::KeyCodeOf(keys::kEsc),     keys::KeyCodeOf(keys::F(1)),
      keys::KeyCodeOf(keys::F(4)),     keys::KeyCodeOf(keys::F(5)),
      keys::KeyCodeOf(keys::F(6)),     keys::KeyCodeOf(keys::kHome),
      keys::KeyCodeOf(keys::kUp),      keys::KeyCodeOf(keys::kPgUp),
      keys::KeyCodeOf(keys::kEnd),     keys::KeyCodeOf(keys::kDown),
      keys::KeyCodeOf(keys::kPgDn),    keys::KeyCodeOf(keys::kCtrlPgDn),
      keys::KeyCodeOf(keys::kCtrlPgUp)};
  for (const auto& name : ButtonNames(visible, field, line)) {
    const auto* key = FindKey(source, name);
    if (key == nullptr) {
      Refuse(field, line,
             "[" + pc::Cp437ToUtf8(name) +
                 "] has no entry in KeyNames, so a click on it "
                 "would give only its first letter");
    }
    // Being in KeyNames is not enough. RETURN must be there as 13/0, yet Enter is not among the
    // reader's keys, so a [RETURN] button on this line is refused.
    if (std::find(kReaderKeys.begin(), kReaderKeys.end(), KeyCodeOf(*key)) == kReaderKeys.end()) {
      Refuse(field, line,
             "[" + pc::Cp437ToUtf8(name) + "] gives " + std::to_string(key->charCode) + "/" +
                 std::to_string(key->scanCode) + ", a key the file reader does nothing with");
    }
  }
}

// The marker, and every level and the shadow there with its number of bytes: 53 in all.
void CheckBlockLayout(const ZebSource& source, const std::string& field) {
  // Has to pass before CheckLevel and CheckShadow, which index the bytes without testing how many
  // there are.
  const int sectionLine = source.sectionLine.at(field);
  if (source.marker.text != kBlockMarker) {
    Refuse(field, source.marker.line,
           "the marker must be \"" + std::string(kBlockMarker) + "\", not " +
               Show(source.marker.text));
  }
  for (std::size_t level = 0; level < source.levels.size(); ++level) {
    const auto& row = source.levels[level];
    const std::string name = "level" + std::to_string(level);
    if (row.line == 0) {
      Refuse(field, sectionLine, name + " is missing; the block holds levels 0 to 5");
    }
    if (row.bytes.size() != 7) {
      Refuse(field, row.line,
             name + " has " + std::to_string(row.bytes.size()) +
                 " bytes; a level record is frame style and six colours, 7 bytes");
    }
  }
  if (source.shadow.line == 0) Refuse(field, sectionLine, "shadow = ... is missing");
  if (source.shadow.bytes.size() != 3) {
    Refuse(field, source.shadow.line,
           "shadow has " + std::to_string(source.shadow.bytes.size()) +
               " bytes; it is position, width and colour, 3 bytes");
  }
  // Measures the block as BlockBytes really builds it, so a builder that drifts from the table
  // sizes above shows up here.
  const std::string block = BlockBytes(source);
  if (block.size() != kBlockSize) {
    Refuse(field, sectionLine,
           "the block has " + std::to_string(block.size()) + " bytes instead of 53");
  }
}

// One level record of seven bytes: a frame style the picker offers and colours that show.
void CheckLevel(const std::string& field, std::size_t level, const ByteRow& row) {
  const std::string name = "level" + std::to_string(level);
  if (std::find(row.bytes.begin(), row.bytes.end(), 255) != row.bytes.end()) {
    Refuse(field, row.line, name + " holds the byte FF, which would end the field");
  }
  // The marker fills bytes 1 to 8, so level0 starts at byte 9. The range test below would refuse
  // 0x40 as well; this one comes first to give the more telling reason.
  if (level == 0 && row.bytes[0] == '@') {
    Refuse(field, row.line,
           "byte 9 (the frame style of level0) is 0x40, the character \"@\": the start-up "
           "would take the block for unconfigured");
  }
  if (row.bytes[0] > 9) {
    Refuse(
        field, row.line,
        name + ": frame style " + std::to_string(row.bytes[0]) + " is none of the styles 0 to 9");
  }
  static constexpr std::array<const char*, 7> kNames = {
      "frame style",   "window colour", "extra colour",   "text colour",
      "hotkey colour", "bar colour",    "disabled colour"};
  // Window and extra colour, at 1 and 2, are left out, so their two halves may be equal. In level
  // 5 the monochrome list still limits them.
  for (const std::size_t k : {3, 4, 5, 6}) {
    if (!Readable(row.bytes[k])) {
      Refuse(field, row.line,
             name + ": " + kNames[k] + " " + Hex(row.bytes[k]) +
                 " has the same foreground and background");
    }
  }
  if (row.bytes[3] == row.bytes[5]) {
    Refuse(field, row.line,
           name +
               ": the bar colour equals the text colour, so the "
               "highlight would not show");
  }
  // Level 5 is what a monochrome screen gets: only attributes it can show.
  static constexpr std::array<int, 7> kMono = {0x01, 0x07, 0x09, 0x0F, 0x70, 0x78, 0x7F};
  // The level test sits in the loop condition, so other levels make no pass. Counting starts at 1
  // because byte 0 is a frame style, not an attribute.
  for (std::size_t k = 1; level == 5 && k < row.bytes.size(); ++k) {
    if (std::find(kMono.begin(), kMono.end(), row.bytes[k]) == kMono.end()) {
      Refuse(field, row.line,
             name + ": " + kNames[k] + " " + Hex(row.bytes[k]) +
                 " is no monochrome attribute (01, 07, 09, 0F, 70, 78, 7F)");
    }
  }
}

// The shadow's position, width and colour: each one its menu offers.
void CheckShadow(const ZebSource& source, const std::string& field) {
  const auto& shadow = source.shadow.bytes;
  // The width menu's length is the largest width allowed: with 19 entries, 19 passes and 20 is
  // refused. CheckMenus has already held that length to 3 to 19.
  const int widths = static_cast<int>(source.menus[kShadowWidthMenu].size());
  if (std::find(shadow.begin(), shadow.end(), 255) != shadow.end()) {
    Refuse(field, source.shadow.line, "shadow holds the byte FF, which would end the field");
  }
  // Positions count from 0, so the five entries of their menu are 0 to 4, whereas widths count
  // from 1.
  if (shadow[0] > 4) {
    Refuse(field, source.shadow.line,
           "shadow position " + std::to_string(shadow[0]) + " is none of 0 to 4");
  }
  if (shadow[1] < 1 || shadow[1] > widths) {
    Refuse(field, source.shadow.line,
           "shadow width " + std::to_string(shadow[1]) +
               " is not offered by the width menu (1 to " + std::to_string(widths) + ")");
  }
  if (shadow[2] != 0x07 && shadow[2] != 0x08 && shadow[2] != 0x80) {
    Refuse(field, source.shadow.line,
           "shadow colour " + Hex(shadow[2]) + " is none of the offered 07, 08 and 80");
  }
}

void CheckBlock(const ZebSource& source) {
  const std::string field = "DefaultBlock";
  CheckBlockLayout(source, field);
  for (std::size_t level = 0; level < source.levels.size(); ++level) {
    CheckLevel(field, level, source.levels[level]);
  }
  CheckShadow(source, field);
}

// Widths and codes are tested on the plain text, before any run-length coding.
void CheckTitle(const ZebSource& source) {
  const std::string field = "TitlePicture";
  if (source.titleLines.size() != kTitleLines) {
    Refuse(field, source.sectionLine.at(field),
           std::to_string(source.titleLines.size()) + " lines; the title picture has exactly 7");
  }
  for (std::size_t i = 0; i < source.titleLines.size(); ++i) {
    const auto& line = source.titleLines[i];
    const std::string number = "line " + std::to_string(i + 1);
    if (line.text.size() > kTitleWidth) {
      Refuse(field, line.line,
             number + " has " + std::to_string(line.text.size()) +
                 " characters; the picture shows at most 76 from column 5");
    }
    for (std::size_t k = 0; k < line.text.size(); ++k) {
      const auto b = Byte(line.text[k]);
      // A literal code 5 before "A" would expand to five As. Code 255 passes here, but JoinFields
      // refuses any field that holds it.
      if (b >= 2 && b <= 31) {
        Refuse(field, line.line,
               number + ", column " + std::to_string(k + 1) + ": " + ShowChar(line.text[k]) +
                   " (code " + std::to_string(b) +
                   ") cannot be held in a run-length coded line, where it is a count");
      }
    }
  }
}

}  // namespace

void CheckZebSource(const ZebSource& source) {
  CheckHead(source);
  CheckKeyNames(source);
  CheckBar(source);
  CheckKeyLine(source);
  CheckHelpText(source);
  CheckMenus(source);
  CheckBlock(source);
  CheckTitle(source);
}

}  // namespace zebgen
