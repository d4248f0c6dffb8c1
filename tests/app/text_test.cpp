// UTF-8 texts on the PC's screen: code page 437 where it has the character, the documented
// replacement where it has not, and never another letter.
#include "zebmenu/app/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/face_run.h"
#include "zebmenu/app/boxes.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

TEST(Text, CharactersOfTheCodePageBecomeTheirBytesAndOthersTheSquare) {
  struct Case {
    std::string utf8, cp437;
  };
  for (const Case& c : std::vector<Case>{
           {"Grüß", "Gr\x81\xe1"},
           {"ÄÖÜ äöü é ñ £ ¿", "\x8e\x99\x9a \x84\x94\x81 \x82 \xa4 \x9c \xa8"},
           {"─│┌═╗░▒▓█", "\xc4\xb3\xda\xcd\xbb\xb0\xb1\xb2\xdb"},
           {"αßπΣµ", "\xe0\xe1\xe3\xe4\xe6"},
           // Letters the code page has not are no other letter: "ő" is not "ö", "č" not "c".
           {"Dvořák ő č", "Dvo\xfe\xa0k \xfe \xfe"},
           {"€ 中 😀", "\xfe \xfe \xfe"},
           // Control characters and broken UTF-8, a byte or a sequence cut short.
           {"a\tb\x01"
            "c",
            "a\xfe"
            "b\xfe"
            "c"},
           {"x\xc3", "x\xfe"},
           {"\xff\xfe"
            "y",
            "\xfe\xfe"
            "y"},
           {"\xe2\x94", "\xfe"},
       }) {
    EXPECT_EQ(app::ToCp437(c.utf8), c.cp437) << c.utf8;
  }
  EXPECT_EQ(app::kReplacementCharacter, U'■');
  EXPECT_EQ(app::FromCp437("Gr\x81\xe1 \xc4\xb3"), "Grüß ─│");
}

TEST(Text, AMessageShowsUmlautsAsThemselvesAndAMissingLetterAsTheSquare) {
  host::HeadlessPc pc;
  RunScript([] {
    app::Message("Grüße aus Köln, Łódź");
    return 0;
  });
  bool found = false;
  for (int row = 1; row <= 25; ++row) {
    found = found || pc.Row(row).find(
                         "Gr\x81\xe1"
                         "e aus K\x94ln, \xfe\xa2"
                         "d\xfe") != std::string::npos;
  }
  EXPECT_TRUE(found) << pc.Dump();
}

}  // namespace
