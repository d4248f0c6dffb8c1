// The README's pictures are the program's own: each drawn afresh from a run equals the copy in
// docs/pictures/, and the start screen's bar has the colours of the delivered look.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/pictures/scenes.h"
#include "zebmenu/host/terminal/colour_map.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/png_file.h"

using namespace zeb;

namespace {

std::optional<host::vga::ConsoleFont> Font() {
  std::string error;
  return host::vga::FindConsoleFont(16, error);
}

TEST(Pictures, EachIsWhatTheProgramDrawsNow) {
  const auto font = Font();
  if (!font) GTEST_SKIP() << "no console font of 8 x 16";
  for (const pictures::Scene& scene : pictures::Scenes()) {
    std::string error;
    const auto drawn = pictures::Draw(scene, KALIDORO_PROGRAM_DIR, *font, error);
    ASSERT_TRUE(drawn) << error;
    const std::string kept =
        std::string(KALIDORO_SOURCE_DIR) + "/docs/pictures/" + scene.name + ".png";
    const auto reference = host::vga::ReadPng(kept, error);
    ASSERT_TRUE(reference) << error;
    EXPECT_TRUE(*drawn == *reference)
        << scene.what << " differs from " << kept
        << "; make it again with: cmake --build build/ci --target pictures && "
           "build/ci/tools/pictures/pictures build/ci/dist docs/pictures";
  }
}

TEST(Pictures, TheStartScreensFirstBarItemIsWhiteOnBlue) {
  const auto font = Font();
  if (!font) GTEST_SKIP() << "no console font of 8 x 16";
  std::string error;
  const auto start = pictures::Draw(pictures::Scenes().front(), KALIDORO_PROGRAM_DIR, *font, error);
  ASSERT_TRUE(start) << error;
  ASSERT_EQ(start->width, 720);
  ASSERT_EQ(start->height, 400);
  // Row 1, " INSTALL ": the delivered bar colour 1Fh. The cell of "N" (column 3) has blue
  // behind and bright white in its glyph.
  const auto rgbAt = [&](int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * start->width + x) * 3);
    return std::uint32_t{start->rgb[at]} << 16 | std::uint32_t{start->rgb[at + 1]} << 8 |
           start->rgb[at + 2];
  };
  bool blue = false;
  bool white = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 2 * 9; x < 3 * 9; ++x) {
      blue = blue || rgbAt(x, y) == host::term::kVgaRgb[1];
      white = white || rgbAt(x, y) == host::term::kVgaRgb[15];
      ASSERT_TRUE(rgbAt(x, y) == host::term::kVgaRgb[1] || rgbAt(x, y) == host::term::kVgaRgb[15])
          << x << "," << y;
    }
  }
  EXPECT_TRUE(blue && white);
}

}  // namespace
