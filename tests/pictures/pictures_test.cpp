// The README's pictures are the program's own and current: every cell of each shipped picture
// shows the colours the program's screen has there now, and the start screen has the look it
// is known to have. Nothing here depends on the shapes of a console font's glyphs, so a font
// that draws a character differently changes no result.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/terminal/pc_colours.h"
#include "tools/pictures/scenes.h"
#include "zebmenu/host/vga/png_file.h"

using namespace zeb;

namespace {

constexpr int kCellWidth = 9;    // the VGA's 9-dot cells of its 8 x 16 font
constexpr int kCellHeight = 16;  // in 720 x 400

std::uint32_t Palette(int pc) {
  return pcfacts::kVgaPalette[static_cast<std::size_t>(pc)];
}

std::optional<host::vga::Picture> Shipped(const pictures::Scene& scene, std::string& error) {
  return host::vga::ReadPng(
      std::string(KALIDORO_SOURCE_DIR) + "/docs/pictures/" + scene.name + ".png", error);
}

// The colours of one cell's pixels, row by row.
std::vector<std::uint32_t> CellPixels(const host::vga::Picture& picture, int row, int col) {
  std::vector<std::uint32_t> pixels;
  for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y) {
    for (int x = col * kCellWidth; x < (col + 1) * kCellWidth; ++x) {
      const auto at = static_cast<std::size_t>((y * picture.width + x) * 3);
      pixels.push_back(std::uint32_t{picture.rgb[at]} << 16 |
                       std::uint32_t{picture.rgb[at + 1]} << 8 | picture.rgb[at + 2]);
    }
  }
  return pixels;
}

// The screen of a scene as the program leaves it: each cell's character and the attribute it
// is seen in (the mouse pointer's cell with the driver's masks, AND 77h and XOR 77h).
struct Screen {
  int rows = 0;
  std::vector<pc::Cell> cells;
  bool blinking = false;
  int cursorRow = -1, cursorCol = -1;  // the text cursor's cell, where one shows
  pc::Cell at(int row, int col) const { return cells[static_cast<std::size_t>(row * 80 + col)]; }
};

std::optional<Screen> ScreenOf(const pictures::Scene& scene, std::string& error) {
  Screen screen;
  const auto keep = [&screen](const pc::Machine& machine, const host::vga::TextLook& look) {
    const pc::Video& video = machine.video;
    screen.rows = video.rowsShown();
    screen.blinking = video.blinking();
    for (int row = 0; row < screen.rows; ++row) {
      for (int col = 0; col < 80; ++col) screen.cells.push_back(video.At(row, col));
    }
    if (look.pointer && machine.mouse.shown()) {
      pc::Cell& pointer =
          screen.cells[static_cast<std::size_t>(machine.mouse.row() * 80 + machine.mouse.col())];
      pointer.attr = static_cast<std::uint8_t>((pointer.attr & 0x77) ^ 0x77);
    }
    if (look.cursor && video.cursorVisible()) {
      screen.cursorRow = video.cursorRow();
      screen.cursorCol = video.cursorCol();
    }
  };
  if (!pictures::Run(scene, KALIDORO_PROGRAM_DIR, keep, error)) return std::nullopt;
  return screen;
}

bool Blank(std::uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// Empty when the picture's cell shows the screen's cell: its pixels are in its two colours
// only, all background for a blank, all foreground for the full block.
std::string CellDifference(const host::vga::Picture& picture, const Screen& screen, int row,
                           int col) {
  const pc::Cell cell = screen.at(row, col);
  const pcfacts::Look look = pcfacts::LookOf(cell.attr, false, screen.blinking);
  const std::uint32_t fg = Palette(look.fg), bg = Palette(look.bg);
  const bool cursor = row == screen.cursorRow && col == screen.cursorCol;
  for (const std::uint32_t pixel : CellPixels(picture, row, col)) {
    const bool wrong = (pixel != fg && pixel != bg) || (Blank(cell.ch) && !cursor && pixel != bg) ||
                       (cell.ch == 0xDB && pixel != fg);
    if (wrong) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "row %d col %d: character %02Xh in %02Xh, yet a pixel of %06X", row + 1,
                    col + 1, cell.ch, cell.attr, pixel);
      return text;
    }
  }
  return "";
}

// Which of the cell's pixels are in the foreground colour; nothing for a cell whose two
// colours are the same, or that is the cursor's.
std::optional<std::vector<bool>> Ink(const host::vga::Picture& picture, const Screen& screen,
                                     int row, int col) {
  const pc::Cell cell = screen.at(row, col);
  const pcfacts::Look look = pcfacts::LookOf(cell.attr, false, screen.blinking);
  if (look.fg == look.bg || (row == screen.cursorRow && col == screen.cursorCol)) {
    return std::nullopt;
  }
  if (screen.blinking && (cell.attr & 0x80) != 0) return std::nullopt;
  std::vector<bool> ink;
  for (const std::uint32_t pixel : CellPixels(picture, row, col)) {
    ink.push_back(pixel == Palette(look.fg));
  }
  return ink;
}

// Each shipped picture is the screen the program shows now: its size is the screen's, every
// cell is in the colours the screen has there, and whatever the font, one character looks the
// same wherever it stands, so a picture left from an older screen shows the wrong character
// somewhere as another's shape.
TEST(Pictures, EachShowsTheScreenTheProgramShowsNow) {
  const std::string remake =
      "; make it again with: cmake --build build/ci --target pictures && "
      "build/ci/tools/pictures/pictures build/ci/dist docs/pictures";
  for (const pictures::Scene& scene : pictures::Scenes()) {
    SCOPED_TRACE(scene.what);
    std::string error;
    const std::optional<Screen> screen = ScreenOf(scene, error);
    ASSERT_TRUE(screen) << error;
    const std::optional<host::vga::Picture> picture = Shipped(scene, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, 80 * kCellWidth) << remake;
    ASSERT_EQ(picture->height, screen->rows * kCellHeight) << remake;
    std::map<std::uint8_t, std::vector<bool>> shapes;
    std::set<std::uint8_t> reported;
    for (int row = 0; row < screen->rows; ++row) {
      for (int col = 0; col < 80; ++col) {
        const std::string difference = CellDifference(*picture, *screen, row, col);
        ASSERT_EQ(difference, "") << remake;
        const std::optional<std::vector<bool>> ink = Ink(*picture, *screen, row, col);
        if (!ink) continue;
        const std::uint8_t ch = screen->at(row, col).ch;
        const auto [first, added] = shapes.emplace(ch, *ink);
        if (!added && first->second != *ink && reported.insert(ch).second) {
          ADD_FAILURE() << "row " << row + 1 << " col " << col + 1 << ": character " << std::hex
                        << int{ch} << "h drawn unlike elsewhere" << remake;
        }
      }
    }
  }
}

// The start screen as it is known to look with the delivered settings, in the VGA's colours:
// each cell checked by the colours of its pixels, all of one colour where it is blank.
TEST(Pictures, TheStartScreenHasItsKnownLook) {
  std::string error;
  const std::optional<host::vga::Picture> start = Shipped(pictures::Scenes().front(), error);
  ASSERT_TRUE(start) << error;
  ASSERT_EQ(start->width, 720);
  ASSERT_EQ(start->height, 400);
  enum : int { kBlack = 0, kBlue = 1, kCyan = 3, kBrown = 6, kGrey = 7, kDarkGrey = 8 };
  enum : int { kBrightCyan = 11, kWhite = 15 };
  const struct {
    int row, col;  // from 1, as on the screen
    const char* what;
    std::set<int> colours;  // every one of them in the cell, and no other
  } cells[] = {
      {1, 1, "the mouse pointer on the bar's first cell: blue behind white, masked", {kBrown}},
      {1, 3, "the N of the highlighted INSTALL, white on blue", {kBlue, kWhite}},
      {16, 1, "the sample bar's text colour before its first item, black on cyan", {kCyan}},
      {16, 6, "the sample bar's highlighted first item, white on blue", {kBlue}},
      {17, 7, "the first sample menu's top left corner, bright cyan on blue", {kBlue, kBrightCyan}},
      {22, 21, "its lower right corner", {kBlue, kBrightCyan}},
      {20, 22, "the shadow right of it, two columns of dark grey on black", {kBlack, kDarkGrey}},
      {20, 23, "", {kBlack, kDarkGrey}},
      {20, 24, "the light shade of the preview strip beside it, black on grey", {kBlack, kGrey}},
      {23, 10, "the shadow below it, from its third column on", {kBlack, kDarkGrey}},
      {23, 9, "the preview strip left of that shadow", {kBlack, kGrey}},
      {25, 1, "the status line, black on cyan", {kCyan}},
  };
  for (const auto& cell : cells) {
    std::set<std::uint32_t> expected;
    for (const int colour : cell.colours) expected.insert(Palette(colour));
    const std::vector<std::uint32_t> pixels = CellPixels(*start, cell.row - 1, cell.col - 1);
    const std::set<std::uint32_t> shown(pixels.begin(), pixels.end());
    EXPECT_EQ(shown, expected) << "row " << cell.row << " col " << cell.col << ": " << cell.what;
  }
}

}  // namespace
