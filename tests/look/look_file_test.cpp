// The look file read and written: whole and partial files, every kind of error with its line,
// and the round trip of any block through its text.
#include "installer/look_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

// A field by its byte position in the block (from 1, as the block's layout counts).
using Field = std::pair<int, int>;  // position, value

// A text and what reading it must give. Fields and errors can occur together, since a faulty line
// does not stop the reading of the lines after it.
struct Case {
  const char* name;
  std::string text;
  // In ascending order of position, because the test collects them that way and compares the lists
  // element by element.
  std::vector<Field> fields;                        // every field set, nothing else
  // Lines count from 1, and the text need only occur somewhere in the message.
  std::vector<std::pair<int, std::string>> errors;  // line and the message's text
};

// The positions follow from the layout: six sections of seven bytes from 9 on (menu bar, levels 1
// to 4, Schwarzweiß), then the shadow at 51 to 53. Textfarbe is the fourth key, so in [Ebene 3] it
// is 9 + 3 * 7 + 3 = 33. Of a key given twice the first value stays, which is why that case
// expects 1 at 33. Keys below an unknown section are dropped without errors of their own.
std::vector<Case> Cases() {
  return {
      {"a level and the shadow, decimal and hex in any case",
       "# KALIDORO-Look 1\n[Ebene 2]\nRahmenart = 4\nTextfarbe = 0x1e\nSperrfarbe = 0X7F\n"
       "[Schatten]\nPosition = 3\nBreite = 0\nFarbe = 128\n",
       {{23, 4}, {26, 0x1E}, {29, 0x7F}, {51, 3}, {52, 0}, {53, 128}},
       {}},
      {"every section once, the last field of each",
       "[Menüleiste]\nSperrfarbe=1\n[Ebene 1]\nSperrfarbe=2\n[Ebene 2]\nSperrfarbe=3\n"
       "[Ebene 3]\nSperrfarbe=4\n[Ebene 4]\nSperrfarbe=5\n[Schwarzweiß]\nSperrfarbe=6\n"
       "[Schatten]\nFarbe=7",
       {{15, 1}, {22, 2}, {29, 3}, {36, 4}, {43, 5}, {50, 6}, {53, 7}},
       {}},
      {"the keys of a level in block order",
       "[Schwarzweiß]\nRahmenart = 1\nFensterfarbe = 2\nZusatzfarbe = 3\nTextfarbe = 4\n"
       "Hotkeyfarbe = 5\nBalkenfarbe = 6\nSperrfarbe = 7\n",
       {{44, 1}, {45, 2}, {46, 3}, {47, 4}, {48, 5}, {49, 6}, {50, 7}},
       {}},
      {"a byte order mark, CR LF, tabs, blanks, comments and the range's ends",
       "\xEF\xBB\xBF# Kopf\r\n\r\n  [ Menüleiste ]  \r\n\tTextfarbe\t=\t255  # weiß\r\n"
       "Balkenfarbe = 0xff\r\n   # nur Kommentar\r\nSperrfarbe = 000\r\n",
       {{12, 255}, {14, 255}, {15, 0}},
       {}},
      {"nothing but comments", "# leer\n\n   \n# auch\n", {}, {}},
      {"CR line ends alone, after a comment as --show begins, and mixed with the others",
       "# KALIDORO-Look 1\r[Ebene 1]\rTextfarbe = 1\r\rBreite = 2\r\n[Schatten]\nFarbe = 3\r",
       {{19, 1}, {53, 3}},
       {{5, "unbekannter Schlüssel „Breite“ in [Ebene 1]"}}},
      {"an unknown key, and a shadow key in a level",
       "[Menüleiste]\nRahmen = 1\n[Ebene 1]\nBreite = 2\nTextfarbe = 3\n",
       {{19, 3}},
       {{2, "unbekannter Schlüssel „Rahmen“ in [Menüleiste]"},
        {4, "unbekannter Schlüssel „Breite“ in [Ebene 1]"}}},
      {"values out of range or no numbers",
       "[Schatten]\nPosition = 256\nBreite = 0x100\nFarbe = -1\n[Ebene 1]\nRahmenart = 12a\n"
       "Textfarbe = 0x\nHotkeyfarbe =\nBalkenfarbe = 99999999999999999999\nSperrfarbe = 1 2\n",
       {},
       {{2, "„256“ ist größer als 255"},
        {3, "„0x100“ ist größer als 255"},
        {4, "„-1“ ist keine Zahl von 0 bis 255"},
        {6, "„12a“ ist keine Zahl"},
        {7, "„0x“ ist keine Zahl"},
        {8, "„“ ist keine Zahl"},
        {9, "„99999999999999999999“ ist größer als 255"},
        {10, "„1 2“ ist keine Zahl"}}},
      {"a key twice, also across a section named twice",
       "[Ebene 3]\nTextfarbe = 1\n\nTextfarbe = 2\n[Ebene 4]\n[Ebene 3]\nTextfarbe = 3\n",
       {{33, 1}},
       {{4, "„Textfarbe“ in [Ebene 3] steht schon in Zeile 2"},
        {6, "der Abschnitt [Ebene 3] steht schon in Zeile 1"},
        {7, "„Textfarbe“ in [Ebene 3] steht schon in Zeile 2"}}},
      {"lines that are not key = value",
       "[Ebene 1]\nTextfarbe 3\n= 4\n[Ebene 1\nTextfarbe = 5\n",
       {{19, 5}},
       {{2, "„Textfarbe 3“ ist keine Zeile der Form Schlüssel = Wert"},
        {3, "„= 4“ ist keine Zeile der Form Schlüssel = Wert"},
        {4, "„[Ebene 1“ ist keine Zeile der Form Schlüssel = Wert"}}},
      {"a key before the first section, an unknown section and its keys",
       "Textfarbe = 1\n[Ebene 5]\nTextfarbe = 2\n[Schatten]\nBreite = 1\n",
       {{52, 1}},
       {{1, "„Textfarbe“ steht vor dem ersten Abschnitt"},
        {2, "unbekannter Abschnitt „[Ebene 5]“"}}},
      {"sections and keys in another case are not the program's words",
       "[menüleiste]\n[Ebene 1]\ntextfarbe = 1\n",
       {},
       {{1, "unbekannter Abschnitt „[menüleiste]“"},
        {3, "unbekannter Schlüssel „textfarbe“ in [Ebene 1]"}}},
      {"control characters and broken UTF-8 are quoted printable, a long key cut",
       "[Ebene 1]\nT\x01\xC3-x = 1\n" + std::string(60, 'k') + " = 1\n",
       {},
       {{2, "unbekannter Schlüssel „T?\?-x“ in [Ebene 1]"},
        {3, "unbekannter Schlüssel „" + std::string(40, 'k') + "…“ in [Ebene 1]"}}},
  };
}

TEST(LookFile, ReadsWholeAndPartialFilesAndNamesEveryErrorWithItsLine) {
  for (const Case& c : Cases()) {
    // Adds the case's name to any failure below, as all cases share the same assertions.
    SCOPED_TRACE(c.name);
    const LookReading reading = ReadLook(c.text);
    std::vector<Field> fields;
    for (int i = 0; i < kLookFields; ++i) {
      // A field the text does not set is an empty optional. One set to 0 is not empty and has to
      // be listed in the case.
      if (reading.look.fields[static_cast<std::size_t>(i)]) {
        // Index 0 is the byte right after the marker: 8 + 1 + 0 = 9. The last index, 44, gives 53.
        fields.emplace_back(kMarkerLength + 1 + i,
                            *reading.look.fields[static_cast<std::size_t>(i)]);
      }
    }
    EXPECT_EQ(fields, c.fields);
    // The loop below indexes both lists with one counter, so unequal counts must end the test
    // here, before it reads past the shorter one.
    ASSERT_EQ(reading.errors.size(), c.errors.size());
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      EXPECT_EQ(reading.errors[i].line, c.errors[i].first);
      EXPECT_NE(reading.errors[i].text.find(c.errors[i].second), std::string::npos)
          << reading.errors[i].text;
    }
  }
}

TEST(LookFile, FieldsTheLookLeavesOutKeepTheBlocksValues) {
  // The same byte everywhere after the marker, so that any change beyond the two expected ones
  // stands out.
  const std::string block = "KALIDORO" + std::string(45, '\x11');
  const LookReading reading = ReadLook("[Ebene 4]\nBalkenfarbe = 0x70\n[Schatten]\nPosition = 0\n");
  ASSERT_TRUE(reading.errors.empty());
  std::string expected = block;
  // Index 41 is position 42: level 4 starts at 37 and the bar colour is its sixth byte.
  expected[41] = '\x70';
  // A value of 0 is written like any other and is not mistaken for a field left out.
  expected[50] = '\0';
  EXPECT_EQ(AppliedLook(reading.look, block), expected);
}

TEST(LookFile, ShowsTheBlockInTheProgramsWordsWithItsNote) {
  std::string block = "KALIDORO" + std::string(45, '\0');
  block[8] = 2;       // bar frame style
  block[9] = '\x1F';  // bar window colour
  block[50] = 2;
  block[51] = 2;
  block[52] = 8;
  const std::string text = LookText(block, "KALIDORO", "eine Notiz");
  // Searching backwards from 0 can match only at the very start, so this compares a prefix. The
  // note gets a comment line of its own, which ReadLook skips when the text is read again.
  EXPECT_EQ(text.rfind("# KALIDORO-Look 1\n# eine Notiz\n\n[Menüleiste]\nRahmenart = 2\n"
                       "Fensterfarbe = 0x1F\nZusatzfarbe = 0x00\n",
                       0),
            0u)
      << text;
  // The shadow comes out in decimal, unlike the 0x1F above, and nothing follows it.
  EXPECT_TRUE(text.ends_with("\n[Schatten]\nPosition = 2\nBreite = 2\nFarbe = 8\n")) << text;
  for (const char* section :
       {"[Ebene 1]", "[Ebene 2]", "[Ebene 3]", "[Ebene 4]", "[Schwarzweiß]"}) {
    // The line breaks on both sides make sure the section has a line to itself; the menu bar's is
    // already part of the prefix above.
    EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
  }
  EXPECT_EQ(LookText(block, "KALIDORO").find("eine Notiz"), std::string::npos);
}

TEST(LookFile, AnyBlockComesBackFromItsText) {
  // The fixed seed gives the same blocks in every run with the same library, so a failing round
  // can be repeated.
  std::mt19937 random(23);
  // Drawn as int, since the standard does not provide this distribution for char types; the cast
  // below turns the number into a byte.
  std::uniform_int_distribution<int> byte(0, 255);
  const auto randomBlock = [&] {
    std::string block = "KALIDORO";
    for (int i = 0; i < kLookFields; ++i) block += static_cast<char>(byte(random));
    return block;
  };
  for (int round = 0; round < 2000; ++round) {
    const std::string block = randomBlock();
    // Odd rounds carry a note and even ones an empty one, so both forms of the text are read back.
    const LookReading reading = ReadLook(LookText(block, "KALIDORO", round % 2 ? "Notiz" : ""));
    // The message is evaluated only when the assertion fails, and then there is a first error to
    // show.
    ASSERT_TRUE(reading.errors.empty()) << reading.errors.front().text;
    // A block's text must name all its fields, even those that are 0.
    for (const auto& field : reading.look.fields) ASSERT_TRUE(field.has_value());
    // The look is applied to a second random block, not to the first: a field lost on the way
    // would keep a foreign byte and almost surely show.
    ASSERT_EQ(AppliedLook(reading.look, randomBlock()), block) << "round " << round;
  }
}

}  // namespace
