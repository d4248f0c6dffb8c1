// Which blocks are laid out as a program carries them: the bounds of the frame styles and of
// the shadow position, a block never configured, and one the end of its file cuts short.
#include "installer/program_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kMarker = std::string("KALI") + "DORO";

// Frame styles 0 to 5, colours 0x17, the shadow below right, one column wide, grey.
std::string Sound() {
  std::string block = kMarker;
  for (int level = 0; level < 6; ++level)
    block += static_cast<char>(level) + std::string(6, '\x17');
  return block + "\x04\x01\x07";
}

std::string With(std::size_t at, char value) {
  std::string block = Sound();
  block[at] = value;
  return block;
}

TEST(SoundBlockLayout, FrameStylesAndTheShadowPositionInTheirRanges) {
  struct Case {
    const char* what;
    std::string block;
    bool sound;
  };
  const std::vector<Case> cases = {
      {"sound", Sound(), true},
      {"never configured", kMarker + std::string(45, '@'), true},
      {"frame style 9", With(8 + 7 * 5, 9), true},
      {"frame style 10", With(8 + 7 * 5, 10), false},
      {"the bar's frame style 64", With(8, '@'), false},
      {"shadow position 4", With(50, 4), true},
      {"shadow position 5", With(50, 5), false},
      {"colours are any byte", With(9, '\xff'), true},
      {"cut short after the first record", Sound().substr(0, 15), true},
      {"cut short in a bad record", With(15, 20).substr(0, 16), false},
      {"cut short, all \"@\"", kMarker + "@@@", true},
      {"every \"@\" but the last byte", kMarker + std::string(44, '@') + "\x07", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundBlockLayout(c.block), c.sound) << c.what;
}

}  // namespace
