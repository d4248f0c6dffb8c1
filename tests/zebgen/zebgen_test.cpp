/*
 * Checks the compiler that turns the readable menu source into a string of fields ended by byte
 * 255, and the run-length coding used in it. A small valid source is kept in memory and serves as
 * the base for the refusal tests, which change one place in it and look at the error that comes
 * back. The last test compiles the delivered source and takes it apart with NextField, which works
 * on the global Ui state, so that state is reset and filled first. It then checks the fields by
 * their fixed positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "state/program_state.h"
#include "state/run_length.h"
#include "tools/zebgen/zeb_fields.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

namespace {

// The smallest source the tool accepts; each broken variant below changes one thing in it.
const std::string kValid = R"([Head]
FirstStart  = 1
ScreenLines = 25
BarChoice1  = 1
BarChoice2  = 1
BarChoice3  = 1
InfoChoice  = 1

[KeyNames]
ESC    = 27/0
RETURN = 13/0
F1     = 0/59
F2     = 0/60
F3     = 0/61
F4     = 0/62
F5     = 0/63
F6     = 0/64
F7     = 0/65
F8     = 0/66
F9     = 0/67
POS1   = 0/71
ENDE   = 0/79   # End
BILDAB = 0/81

[BarText]
" @I@NSTALL "
" @A@TTRIBUTE  @S@CHATTEN "
" @P@RODUKTINFO "
" @F@EIERABEND "

[ReaderKeyLine]
" [@F1@] Hilfe  [@ESC@] Zurück"

[ReaderHelpText]
colour = 0x2F
0 ""
3 "[POS1] [ENDE] Seitenanfang, Seitenende"
0 ""

[LoadSaveMenuText]
"LLaden"
"SSpeichern"

[LevelMenuText]
"HHauptleiste"
"11. Ebene"
"22. Ebene"
"33. Ebene"
"44. Ebene"
"SSchwarzweiß"
"VVorgabe"

[ElementMenuText]
"RRahmen"
"FFenster"
"ZZusatz"
"TText"
"HHotkey"
"BBalken"
"SSperre"

[ShadowMenuText]
"PPosition"
"BBreite"
"FFarbe"

[ShadowPositionMenuText]
"00 keiner"
"11 oben links"
"22 oben rechts"
"33 unten links"
"44 unten rechts"

[ShadowWidthMenuText]
"11"
"22"
"33"
"44"

[ShadowColourMenuText]
"HHellgrau"
"DDunkelgrau"
"SSchwarz"

[DefaultBlock]
marker = "KALIDORO"
level0 = 01 30 3F 30 34 1F 38
level1 = 02 1B 1E 1F 1E 30 17
level2 = 01 70 7F 70 74 2F 78
level3 = 04 3F 3E 30 31 1F 38
level4 = 03 5F 5E 5F 5E 70 57
level5 = 01 70 0F 70 7F 0F 07
shadow = 04 02 08

[TitlePicture]
"  ██████  ▄▄▄  "
"  ██  ██  ███  "
""
"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
"x"
"  ▀▀▀▀"
" "
)";

int LineOf(const std::string& text, std::size_t offset) {
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

TEST(Zebgen, AcceptsTheSmallSource) {
  const auto result = zebgen::CompileZeb(kValid);
  ASSERT_FALSE(result.error) << zebgen::FormatError(*result.error, "source");
  // The six head values are one byte each, every one followed by the separator 0xFF; ScreenLines =
  // 25 appears as 0x19.
  EXPECT_EQ(result.bytes.substr(0, 12), "\x01\xff\x19\xff\x01\xff\x01\xff\x01\xff\x01\xff");
}

// One refusal case: the first occurrence of one text in kValid is replaced by another, and the
// error must name the given field and contain the given words.
struct Broken {
  const char* what;
  // Must occur in kValid exactly as written, blanks and line ends included, and its first
  // occurrence must be the place meant.
  std::string from;
  std::string to;
  const char* field;
  // Only a part of the message, so the rest of its wording may change without breaking the case.
  const char* says;
  // False where the line is not checked, as when an entry has been taken out and the count of the
  // whole section is wrong.
  bool atChange;  // the message names the line of the change
};

TEST(Zebgen, RefusesBrokenSourcesNamingTheField) {
  // In a menu entry the first character is the hotkey and the rest is the text, so "QBalken" asks
  // for Q in "Balken" and fails. Cases about counts add or remove whole lines: kValid has 14 key
  // names, and without F9 there are 13. In the default block the values are hexadecimal, so 0C is
  // frame style 12 and 40 is the character "@".
  const Broken cases[] = {
      // Entry counts.
      {"load/save with one entry", "\"SSpeichern\"\n", "", "LoadSaveMenuText", "exactly 2", false},
      {"six levels", "\"VVorgabe\"\n", "", "LevelMenuText", "6 entries", false},
      {"eight elements", "\"SSperre\"\n", "\"SSperre\"\n\"XExtra\"\n", "ElementMenuText",
       "8 entries", false},
      {"two shadow entries", "\"FFarbe\"\n", "", "ShadowMenuText", "exactly 3", false},
      {"four positions", "\"44 unten rechts\"\n", "", "ShadowPositionMenuText", "exactly 5", false},
      {"two widths", "\"33\"\n\"44\"\n", "", "ShadowWidthMenuText", "3 to 19", false},
      {"four colours", "\"SSchwarz\"\n", "\"SSchwarz\"\n\"WWeiß\"\n", "ShadowColourMenuText",
       "exactly 3", false},
      // Menu grammar.
      {"empty entry", "\"22. Ebene\"", "\"\"", "LevelMenuText", "entry 3 is empty", true},
      {"separator as a command", "\"BBreite\"", "\"-\"", "ShadowMenuText", "separator", true},
      {"unchoosable entry", "\"SSpeichern\"", "\"@Speichern\"", "LoadSaveMenuText",
       "cannot be chosen", true},
      {"@ inside a text", "\"TText\"", "\"TT@xt\"", "ElementMenuText", "holds \"@\"", true},
      {"| inside a text", "\"TText\"", "\"TTe|xt\"", "ElementMenuText", "\"|\"", true},
      {"hotkey twice", "\"ZZusatz\"", "\"RRest\"", "ElementMenuText", "already the hotkey", true},
      {"hotkey not in its text", "\"BBalken\"", "\"QBalken\"", "ElementMenuText", "does not occur",
       true},
      {"M in a menu dropped from the bar", "\"SSchwarzweiß\"", "\"MMonochrom\"", "LevelMenuText",
       "K or M", true},
      {"entry wider than the screen", "\"LLaden\"", "\"L" + std::string(77, 'L') + "\"",
       "LoadSaveMenuText", "wider than the screen", true},
      // Key names.
      {"no ESC", "ESC    = 27/0", "ESCAPE = 27/0", "KeyNames", "no entry for ESC", false},
      {"no RETURN", "RETURN = 13/0", "ENTER  = 13/0", "KeyNames", "no entry for RETURN", false},
      {"RETURN with a scan code", "RETURN = 13/0", "RETURN = 13/28", "KeyNames",
       "RETURN must be 13/0", true},
      {"thirteen key names", "F9     = 0/67\n", "", "KeyNames", "13 key names", false},
      {"name twice", "F9     = 0/67", "F8     = 0/67", "KeyNames", "given twice", true},
      {"0/0 key", "F9     = 0/67", "F9     = 0/0", "KeyNames", "first letter", true},
      {"code above a byte", "F9     = 0/67", "F9     = 0/256", "KeyNames", "one byte", true},
      {"code 255", "F9     = 0/67", "F9     = 0/255", "KeyNames", "byte 255", true},
      {"key line button without entry", "[@F1@] Hilfe", "[@F10@] Hilfe", "ReaderKeyLine",
       "[F10] has no entry", false},
      {"key line button the reader ignores", "[@F1@] Hilfe", "[@F2@] Hilfe", "ReaderKeyLine",
       "does nothing", false},
      {"key line bracket left open", "[@ESC@] Zur", "[@ESC@ Zur", "ReaderKeyLine", "without its",
       false},
      {"help text button without entry", "[POS1] [ENDE]", "[POS1] [ANFANG]", "ReaderHelpText",
       "[ANFANG] has no entry", true},
      {"help line too wide", "3 \"[POS1]", "40 \"                [POS1]", "ReaderHelpText",
       "reaches column", true},
      // Default block.
      {"level of six bytes", "level2 = 01 70 7F 70 74 2F 78", "level2 = 01 70 7F 70 74 2F",
       "DefaultBlock", "6 bytes", true},
      {"level missing", "level5 = 01 70 0F 70 7F 0F 07\n", "", "DefaultBlock", "level5 is missing",
       false},
      {"shadow of two bytes", "shadow = 04 02 08", "shadow = 04 02", "DefaultBlock", "3 bytes",
       true},
      {"wrong marker", "marker = \"KALIDORO\"", "marker = \"KALIDOR\"", "DefaultBlock",
       "marker must be", true},
      {"byte 9 is @", "level0 = 01", "level0 = 40", "DefaultBlock", "unconfigured", true},
      {"byte FF", "level3 = 04 3F 3E 30 31 1F 38", "level3 = 04 3F 3E 30 31 1F FF", "DefaultBlock",
       "FF", true},
      {"frame style 12", "level4 = 03", "level4 = 0C", "DefaultBlock", "frame style 12", true},
      {"invisible text", "level1 = 02 1B 1E 1F", "level1 = 02 1B 1E 11", "DefaultBlock",
       "same foreground", true},
      {"colour in the monochrome set", "level5 = 01 70 0F 70 7F 0F 07",
       "level5 = 01 70 0F 1F 7F 0F 07", "DefaultBlock", "no monochrome attribute", true},
      {"width the menu lacks", "shadow = 04 02 08", "shadow = 04 05 08", "DefaultBlock",
       "not offered", true},
      {"shadow colour not offered", "shadow = 04 02 08", "shadow = 04 02 17", "DefaultBlock",
       "none of the offered", true},
      // Title picture.
      {"line of 77", "\"x\"", "\"" + std::string(77, 'x') + "\"", "TitlePicture", "77 characters",
       true},
      {"heart, code 3", "\"x\"", "\"x♥\"", "TitlePicture", "code 3", true},
      {"six lines", "\"x\"\n", "", "TitlePicture", "6 lines", false},
      // Characters and bytes.
      {"euro sign", "\"11. Ebene\"", "\"11. € Ebene\"", "LevelMenuText", "U+20AC", true},
      {"tab inside a text", "\"FFenster\"", "\"FFen\tster\"", "ElementMenuText", "U+0009", true},
      {"broken UTF-8", "\"HHotkey\"", "\"HHot\xc3key\"", "ElementMenuText", "not valid UTF-8",
       true},
      {"head byte 255", "FirstStart  = 1", "FirstStart  = 255", "FirstStart", "byte 255", true},
      {"no line mode", "ScreenLines = 25", "ScreenLines = 24", "ScreenLines", "25, 43 or 50", true},
      {"choice beyond its menu", "BarChoice1  = 1", "BarChoice1  = 3", "BarChoice1", "no entry",
       true},
      // The bar.
      {"hotkey twice on the bar", "@S@CHATTEN", "@A@BSCHATTEN", "BarText", "already the hotkey",
       true},
      {"INSTALL not first", "\" @I@NSTALL \"\n\" @A@TTRIBUTE ", "\" @A@TTRIBUTE  @I@NSTALL ",
       "BarText", "first item", true},
      {"FEIERABEND not last", "\" @F@EIERABEND \"", "\" @F@EIERABEND  @E@NDE \"", "BarText",
       "last item", true},
      {"information not under P", "@P@RODUKTINFO", "@H@ILFE", "BarText", "hotkey P", true},
      {"two blanks between items", "\" @P@RODUKTINFO \"", "\"  @P@RODUKTINFO \"", "BarText",
       "does not start with a blank", true},
      {"small hotkey", "@S@CHATTEN", "@s@CHATTEN", "BarText", "capital", true},
      {"second mark in an item", "@S@CHATTEN", "@S@CH@A@TTEN", "BarText", "further \"@\"", true},
      // Sections.
      {"unknown section", "[ShadowMenuText]", "[ShadeMenuText]", "ShadeMenuText", "unknown section",
       true},
      {"section twice", "[TitlePicture]", "[BarText]\n[TitlePicture]", "BarText", "twice", true},
      {"section missing", "[ReaderKeyLine]\n\" [@F1@] Hilfe  [@ESC@] Zurück\"\n", "",
       "ReaderKeyLine", "missing", false},
      {"text without quotes", "\"11. Ebene\"", "11. Ebene", "LevelMenuText", "double quotes", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string source = kValid;
    const auto at = source.find(c.from);
    // Stops when an edit of kValid has removed the text to be replaced, since the case would
    // otherwise test nothing.
    ASSERT_NE(at, std::string::npos);
    source.replace(at, c.from.size(), c.to);
    const auto result = zebgen::CompileZeb(source);
    ASSERT_TRUE(result.error);
    // A refused source must not hand out partly built bytes.
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_EQ(result.error->field, c.field);
    EXPECT_NE(result.error->message.find(c.says), std::string::npos) << result.error->message;
    if (c.atChange) {
      // Counting in the changed source is right because everything before the change is untouched.
      // Where the replacement spans several lines, the first of them is expected.
      EXPECT_EQ(result.error->line, LineOf(source, at));
    }
  }
}

TEST(Zebgen, MessageNamesSourceLineAndField) {
  // kValid ends with a line end, so the added section starts a line of its own and LineOf at the
  // old size gives its number.
  const auto result = zebgen::CompileZeb(kValid + "[Mystery]\n");
  ASSERT_TRUE(result.error);
  EXPECT_EQ(zebgen::FormatError(*result.error, "data/kalidoro.zeb.txt"),
            "data/kalidoro.zeb.txt:" + std::to_string(LineOf(kValid, kValid.size())) +
                ": Mystery: unknown section [Mystery]");
}

TEST(RunLengthCoding, ExpandsBackToTheLine) {
  const std::string box = "\xdb";  // █
  // The lengths sit around the limits of the coding. Runs of one or two stay plain, 31 is the last
  // count that is its own code, 32 needs the leading byte 2, and 254 is the longest count. The 600
  // characters therefore need three parts: 254, 254 and 92. The control characters and the zero
  // byte check that the coding carries bytes other than printable text.
  const std::string lines[] = {
      "",
      "A",
      "AA",
      "AAA",
      "ab  cd   ef",
      std::string(31, ' ') + "x",
      std::string(32, '\xdb') + "x" + std::string(100, ' '),
      std::string(254, '-'),
      std::string(255, '-'),
      std::string(256, '-'),
      std::string(600, '\xb0') + "\x01\x01\x01" + std::string(1, '\0') + "end",
  };
  for (const auto& line : lines) {
    // Names the failing line by its length, since its bytes may not print.
    SCOPED_TRACE(line.size());
    const auto coded = zebgen::EncodeRuns(line);
    EXPECT_EQ(ExpandRuns(coded), line);
    // Byte 255 separates the fields, so a coded line that held it would be cut in two by the
    // reader. That is why a run of 255 is written as 254 and one plain character.
    EXPECT_EQ(coded.find('\xff'), std::string::npos);
    // Coding must not lengthen a line: the shortest coded run has three characters and takes two
    // bytes, and a long one takes three.
    EXPECT_LE(coded.size(), line.size());
  }
  // The literal is split before the A because A is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(zebgen::EncodeRuns("\xc4\xc4\xc4\xc4\xc4"
                               "A"),
            "\x05\xc4"
            "A");
  // 40 is above 31, so the run is written as byte 2, count 0x28 and the character.
  EXPECT_EQ(zebgen::EncodeRuns(std::string(40, '\xdb')), "\x02\x28\xdb");
  // 300 blanks split into 254 (0xFE) and 46 (0x2E), each part with its own leading byte 2.
  EXPECT_EQ(zebgen::EncodeRuns(std::string(300, ' ')), std::string("\x02\xfe \x02\x2e ", 6));
}

// Joins the path at compile time, so KALIDORO_SOURCE_DIR must be defined as a string literal. A
// file that cannot be opened gives an empty string, which the caller checks for.
std::string ReadDelivered() {
  std::ifstream in(KALIDORO_SOURCE_DIR "/data/kalidoro.zeb.txt", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the bars in a built menu, one for each entry, so a menu of two entries must give 2.
std::size_t Entries(const std::string& menu) {
  return static_cast<std::size_t>(std::count(menu.begin(), menu.end(), '|'));
}

// The delivered source, built and read back the way the program's start-up reads it.
TEST(DeliveredZeb, DecodesFieldByFieldAsTheProgramReadsIt) {
  const std::string text = ReadDelivered();
  ASSERT_FALSE(text.empty());
  const auto result = zebgen::CompileZeb(text);
  ASSERT_FALSE(result.error) << zebgen::FormatError(*result.error, "kalidoro.zeb.txt");
  // The same source's fields before they are joined give the expected values, together with names
  // for the failure messages.
  const auto expected = zebgen::AssembleFields(zebgen::ParseZebSource(text));

  // NextField works on global state, so this must come before the buffer and separator are set.
  ResetProgramState();
  zeb::Ui.ParseBuffer = result.bytes;
  zeb::Ui.FieldSep = "\xff";
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Each call takes the next field out of ParseBuffer, so the calls must follow the order of the
    // fields.
    fields.push_back(NextField());
    EXPECT_EQ(fields.back(), expected[i].bytes) << expected[i].name;
  }
  // Nothing may be left after the expected number of fields; a surplus one would show here.
  EXPECT_TRUE(zeb::Ui.ParseBuffer.empty());
  // The 38 fields are the head (0 to 5), key names (6 to 19), eleven single fields from the bar to
  // the default block (20 to 30) and title lines (31 to 37). The fixed indexes below rely on this,
  // so a wrong count ends the test.
  ASSERT_EQ(fields.size(), 6u + 14u + 11u + 7u);

  // Head: first start, 25 lines, every pull-down on its first entry.
  const std::string head[] = {"\x01", "\x19", "\x01", "\x01", "\x01", "\x01"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[static_cast<std::size_t>(i)], head[i]);

  // Key names: the buttons [ESC] and [RETURN], and every button of the reader's key line.
  const auto key = [&](const std::string& name) -> std::string {
    for (std::size_t i = 6; i < 20; ++i) {
      // A key name field is two code bytes followed by the name, so ESC = 27/0 is stored as 1B 00
      // and then "ESC".
      if (fields[i].substr(2) == name) return fields[i].substr(0, 2);
    }
    // Cannot be mistaken for a key, as codes are two bytes long.
    return "missing";
  };
  // The length is given because the second byte is zero and would otherwise end the literal.
  EXPECT_EQ(key("ESC"), std::string("\x1b\0", 2));
  EXPECT_EQ(key("RETURN"), std::string("\x0d\0", 2));
  std::string keyLine = fields[21];
  // Without the marks "[@F1@]" becomes "[F1]", which gives both the name to look up and the width
  // on the screen.
  keyLine.erase(std::remove(keyLine.begin(), keyLine.end(), '@'), keyLine.end());
  EXPECT_LE(keyLine.size(), 80u);
  for (auto open = keyLine.find('['); open != std::string::npos;
       open = keyLine.find('[', open + 1)) {
    // The name lies between the brackets: with "[" at 1 and "]" at 4 its length is 4 - 1 - 1 = 2.
    const auto name = keyLine.substr(open + 1, keyLine.find(']', open) - open - 1);
    EXPECT_NE(key(name), "missing") << name;
  }
  // F1 has no character, so its first byte is zero and the second is scan code 59, 0x3B.
  EXPECT_EQ(key("F1"), std::string("\0\x3b", 2));

  // Bar: load/save first, information fourth under P, exit last.
  const std::string& bar = fields[20];
  // Searching backwards from position 0 can match only there, so this tests how the bar begins.
  EXPECT_EQ(bar.rfind(" @I@NSTALL ", 0), 0u);
  // 14 is the length of the last item with its marks and both blanks.
  EXPECT_EQ(bar.substr(bar.size() - 14), " @F@EIERABEND ");
  // Two marks enclose each hotkey, so ten marks mean five items.
  EXPECT_EQ(std::count(bar.begin(), bar.end(), '@'), 10);
  // Items measured as the program measures them: each ends at the first blank after its start.
  std::string visible = bar;
  visible.erase(std::remove(visible.begin(), visible.end(), '@'), visible.end());
  std::size_t start = 0;
  // The search starts one past the item's own leading blank. INSTALL fills positions 1 to 7, the
  // blank at 8 ends it, and the next item starts at 9. Three such steps reach the fourth item.
  for (int k = 1; k < 4; ++k) start = visible.find(' ', start + 1) + 1;
  EXPECT_EQ(visible[start + 1], 'P');

  // Pull-downs, with the entry counts their branches rely on.
  EXPECT_EQ(Entries(fields[23]), 2u);
  EXPECT_EQ(Entries(fields[24]), 7u);
  EXPECT_EQ(Entries(fields[25]), 7u);
  EXPECT_EQ(Entries(fields[26]), 3u);
  EXPECT_EQ(Entries(fields[27]), 5u);
  // The only menu with a lower limit instead of an exact count, since the compiler accepts 3 to 19
  // widths.
  EXPECT_GE(Entries(fields[28]), 3u);
  EXPECT_EQ(Entries(fields[29]), 3u);

  // Default block: marker, configured, shadow below right, two wide, dark grey.
  const std::string& block = fields[30];
  // 8 marker bytes, six levels of 7 bytes and 3 shadow bytes make 53.
  ASSERT_EQ(block.size(), 53u);
  EXPECT_EQ(block.substr(0, 8), "KALIDORO");
  // An "@" in the byte after the marker would mean an unconfigured block.
  EXPECT_NE(block[8], '@');
  // The shadow starts after the marker and the levels, at 8 + 42 = 50.
  EXPECT_EQ(block.substr(50), "\x04\x02\x08");

  // Title: seven coded lines that expand to block graphics, not to the name in letters.
  for (std::size_t i = 31; i < 38; ++i) {
    const auto line = ExpandRuns(fields[i]);
    // 76 characters is the widest title line the compiler accepts.
    EXPECT_LE(line.size(), 76u);
    EXPECT_NE(line.find('\xdb'), std::string::npos);
    EXPECT_EQ(line.find("KALIDORO"), std::string::npos);
    // Strictly shorter, so each title line must really hold at least one coded run.
    EXPECT_LT(fields[i].size(), line.size());
  }
}

}  // namespace
