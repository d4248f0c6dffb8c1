#include "zebmenu/ui/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "state/program_state.h"

using namespace zeb;

namespace {

using namespace std::string_literals;

TEST(PickColour, FollowsMonoMode) {
  ResetProgramState();
  EXPECT_EQ(PickColour(48, 112), 48);
  zeb::Ui.MonoMode = 1;
  EXPECT_EQ(PickColour(48, 112), 112);
  zeb::Ui.MonoMode = 2;  // only 1 means monochrome
  EXPECT_EQ(PickColour(48, 112), 48);
  ResetProgramState();
}

TEST(ZeroPad, KeepsTheLastWidthDigitsWithoutSign) {
  struct Case {
    std::int32_t number;
    int width;
    std::string expected;
  };
  // The sign takes up no digit, and a width of 0 or less gives an empty text. The smallest 32-bit
  // number has the magnitude 2147483648, one more than its type can hold, so negating it in 32
  // bits would overflow; its ten digits get two zeros at width 12.
  for (const Case& c : {Case{7, 4, "0007"},
                        {12345, 4, "2345"},
                        {-7, 4, "0007"},
                        {0, 1, "0"},
                        {0, 3, "000"},
                        {5, 0, ""},
                        {5, -3, ""},
                        {31, 2, "31"},
                        {std::numeric_limits<std::int32_t>::min(), 12, "002147483648"},
                        {std::numeric_limits<std::int32_t>::max(), 3, "647"}}) {
    EXPECT_EQ(ZeroPad(c.number, c.width), c.expected) << c.number << " width " << c.width;
  }
}

TEST(TrimBoth, RemovesBlanksOnlyAtBothEnds) {
  EXPECT_EQ(TrimBoth("  C:\\TOOLS\\X  "), "C:\\TOOLS\\X");
  EXPECT_EQ(TrimBoth("a b"), "a b");
  EXPECT_EQ(TrimBoth("     "), "");
  EXPECT_EQ(TrimBoth(""), "");
  EXPECT_EQ(TrimBoth("\tx\t"), "\tx\t");  // only blanks count
}

TEST(NextField, TakesFieldsUpToTheirSeparator) {
  ResetProgramState();
  zeb::Ui.FieldSep = "|";
  zeb::Ui.ParseBuffer = "A|B|";
  // A call cuts the field and its separator off the front: A|B| becomes B|, then empty.
  EXPECT_EQ(NextField(), "A");
  EXPECT_EQ(NextField(), "B");
  EXPECT_EQ(NextField(), "");
  EXPECT_EQ(zeb::Ui.ParseBuffer, "");

  zeb::Ui.ParseBuffer = "A";  // a field without its separator is not read
  EXPECT_EQ(NextField(), "");
  EXPECT_EQ(zeb::Ui.ParseBuffer, "A");

  zeb::Ui.FieldSep = "\xff";
  zeb::Ui.ParseBuffer = "\xff\x19\xffrest"s;  // empty field, then one byte
  EXPECT_EQ(NextField(), "");
  EXPECT_EQ(NextField(), "\x19");
  EXPECT_EQ(zeb::Ui.ParseBuffer, "rest");
  ResetProgramState();
}

}  // namespace
