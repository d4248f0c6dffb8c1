// The documents' run-length coding, expanded.
#include "state/run_length.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

TEST(ExpandRuns, ExpandsCountedRuns) {
  struct Case {
    std::string coded;
    std::string expanded;
  };
  for (const Case& c : {
           Case{"\x05\xc4"
                "A",
                "\xc4\xc4\xc4\xc4\xc4"
                "A"},
           {"\x02\x00X"s, ""},                        // count 0 gives nothing
           {"\x02\x28*", std::string(40, '*')},       // byte 2: a count of any size
           {"\x02\x02\x05", std::string(2, '\x05')},  // ...of any character
           {"\x1f-", std::string(31, '-')},
           {"a\x00\x01 \xff"s, "a\x00\x01 \xff"s},  // 0, 1, 32 and above are themselves
           {"AB\x02", "AB"},                        // cut-off runs add nothing
           {"AB\x02\x05", "AB"},
           {"AB\x03", "AB"},
           {"", ""},
           // Long plain stretches are passed over several bytes at a time: counts after
           // them, and bytes 0, 1 and above 127 among them, still count as they should.
           {"Rahmen: \x05\xcd Ende", "Rahmen: \xcd\xcd\xcd\xcd\xcd Ende"},
           {"0123456789abcdef\x03x", "0123456789abcdefxxx"},
           {"\x80\x81\x82\x83\x84\x85\x86\x87\x04=", "\x80\x81\x82\x83\x84\x85\x86\x87===="},
           {"abcdefg\x00hijklmnop\x03z"s, "abcdefg\x00hijklmnopzzz"s},
           {"abcdefgh\x01ijklmnop\x1f.qrstuvwx"s,
            "abcdefgh\x01ijklmnop" + std::string(31, '.') + "qrstuvwx"},
       }) {
    EXPECT_EQ(ExpandRuns(c.coded), c.expanded);
  }
}

TEST(ExpandRuns, SurvivesAnyBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string coded(random() % 40, '\0');
    for (char& b : coded) b = static_cast<char>(random());
    const std::string out = ExpandRuns(coded);
    EXPECT_LE(out.size(), coded.size() * 255);
  }
}

}  // namespace
