/*
 * Draws the colour preview on a headless PC and reads the screen back cell by cell. The fixture
 * fills the screen with a pattern and puts a sample colour block into the global UI state, from
 * which DrawPreview takes its colours; a test may change that state first. The preview belongs in
 * rows 16 to 23: a menu bar with four sample menus below it. Beyond the look, the tests hold
 * DrawPreview to leaving the other rows and the window stack as they were, also with a window open
 * or with senseless bytes in the block.
 */
#include "installer/preview.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/support/program_ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

// frame style, window, extra, text, hotkey, bar, disabled
using Level = std::array<int, 7>;
// The index is the level: 0 is the menu bar, 1 to 4 are the menus, 5 is used in monochrome. The
// colours differ from level to level, so a menu drawn with its neighbour's colours is noticed.
const std::array<Level, 6> kLevels = {{
    {1, 0x1E, 0, 0x70, 0x74, 0x0F, 0x78},
    {1, 0x1F, 0, 0x17, 0x1E, 0x4F, 0x18},
    {2, 0x2F, 0, 0x27, 0x2E, 0x5F, 0x28},
    {3, 0x3F, 0, 0x37, 0x3E, 0x6F, 0x38},
    {4, 0x4F, 0, 0x47, 0x4E, 0x1F, 0x48},
    {9, 0x07, 0, 0x07, 0x0F, 0x01, 0x09},  // monochrome
}};
constexpr int kShadowColour = 8;

// Eight bytes of mark, six levels of seven bytes and three for the shadow: 8 + 42 + 3 = 53. Field
// f of level n is therefore at 8 + 7 * n + f, which the tests below use to change single bytes.
std::string Block() {
  std::string block = std::string("KALI") + "DORO";
  for (const Level& level : kLevels) {
    for (const int code : level) block += static_cast<char>(code);
  }
  // The braces make a string of these three bytes: shadow position, width and colour, the same
  // values SetUp stores in the UI state.
  return block + std::string{4, 2, kShadowColour};
}

// Top-right and bottom-right corners of the frame styles used here.
std::pair<int, int> RightCorners(int style) {
  // Code page 437 corners: single lines for 1, double for 2, double uprights only for 3, double
  // horizontals only for 4. Style 9 joins the top corner of 3 to the bottom corner of 2.
  switch (style) {
    case 1:
      return {0xBF, 0xD9};
    case 2:
      return {0xBB, 0xBC};
    case 3:
      return {0xB7, 0xBD};
    case 4:
      return {0xB8, 0xBE};
    default:
      return {0xB7, 0xBC};  // 9
  }
}

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareProgramUiState();
    NameEscAndReturn();
    zeb::Ui.WorkingBlock = Block();
    zeb::Ui.shadowPosition = 4;
    zeb::Ui.shadowWidth = 2;
    zeb::Ui.shadowColour = kShadowColour;
    // Every row gets its own letter, b to z, and its own number as attribute, so that a stray
    // write or a row moved by one shows up in Outside.
    for (int row = 1; row <= 25; ++row) PrintAt(row, 1, std::string(80, 'a' + row), row);
  }

  std::vector<std::string> Rows(int first, int last, bool attrs = false) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) {
      std::string line;
      for (int col = 1; col <= 80; ++col) {
        line += static_cast<char>(attrs ? pc.Attr(row, col) : pc.Char(row, col));
      }
      rows.push_back(line);
    }
    return rows;
  }
  // Characters and attributes of rows 1 to 15 and 24 to 25, that is, all but the preview's strip.
  // Take it before drawing and compare after.
  std::vector<std::string> Outside() const {
    std::vector<std::string> rows = Rows(1, 15);
    for (const auto& r : Rows(1, 15, true)) rows.push_back(r);
    for (const auto& r : Rows(24, 25)) rows.push_back(r);
    for (const auto& r : Rows(24, 25, true)) rows.push_back(r);
    return rows;
  }
  // The Cur fields must agree with the stack entry at this depth, and the slot above it must hold
  // no saved screen, which a sample window left open would show.
  void ExpectStackAsBefore(int depth) const {
    EXPECT_EQ(zeb::Ui.WindowDepth, depth);
    EXPECT_EQ(zeb::Ui.CurRow, zeb::Ui.WinRow[depth]);
    EXPECT_EQ(zeb::Ui.CurCol, zeb::Ui.WinCol[depth]);
    EXPECT_EQ(zeb::Ui.CurHeight, zeb::Ui.WinHeight[depth]);
    EXPECT_EQ(zeb::Ui.CurWidth, zeb::Ui.WinWidth[depth]);
    EXPECT_TRUE(zeb::Ui.SavedScreens[depth + 1].empty());
  }

  host::HeadlessPc pc;
};

TEST_F(Preview, ShowsTheBarAndOneMenuPerLevel) {
  const auto outside = Outside();
  DrawPreview();

  ExpectStackAsBefore(0);
  EXPECT_EQ(Outside(), outside);
  EXPECT_TRUE(zeb::Ui.PendingMenu.empty());

  EXPECT_EQ(pc.Row(16), "      Erste  Ebene      Zweite Ebene      Dritte Ebene      Vierte Ebene" +
                            std::string(8, ' '));
  const Level& bar = kLevels[0];
  // The first item is highlighted with a blank on either side, columns 6 to 19, and the bar colour
  // covers its hotkey too. The other three show theirs in the first letter, at 25, 43 and 61.
  for (int col = 1; col <= 80; ++col) {
    const bool highlighted = col >= 6 && col <= 19;
    const bool hotkey = col == 25 || col == 43 || col == 61;
    EXPECT_EQ(pc.Attr(16, col), highlighted ? bar[5] : hotkey ? bar[4] : bar[3]) << col;
  }

  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const Level& level = kLevels[n];
    // The left edges are 7, 25, 43 and 61, right under the words of the bar. Each box is 15 wide
    // with 13 columns inside.
    const int c = 7 + 18 * (n - 1);  // rows 17 .. 22, columns c .. c + 14
    const auto [topRight, bottomRight] = RightCorners(level[0]);
    EXPECT_EQ(pc.Char(17, c + 14), topRight);
    EXPECT_EQ(pc.Char(22, c + 14), bottomRight);
    EXPECT_EQ(pc.Attr(17, c + 14), level[1]);
    EXPECT_EQ(pc.Text(18, c + 1, 13), " Textfarbe   ");
    EXPECT_EQ(pc.Text(19, c + 1, 13), " Hotkeyfarbe ");
    EXPECT_EQ(pc.Text(20, c + 1, 13), " Balkenfarbe ");
    EXPECT_EQ(pc.Text(21, c + 1, 13), " Sperrfarbe  ");
    EXPECT_EQ(pc.Attr(18, c + 2), level[3]);
    // Only the first letter has the hotkey colour; the next one is back to the text colour.
    EXPECT_EQ(pc.Attr(19, c + 2), level[4]);
    EXPECT_EQ(pc.Attr(19, c + 3), level[3]);
    for (int col = c + 1; col <= c + 13; ++col) EXPECT_EQ(pc.Attr(20, col), level[5]) << col;
    EXPECT_EQ(pc.Attr(21, c + 2), level[6]);
    // The shadow falls down and right, two columns wide.
    EXPECT_EQ(pc.Attr(23, c + 3), kShadowColour);
    EXPECT_EQ(pc.Attr(18, c + 16), kShadowColour);
    // Below the box the shadow has not begun at c + 2: that cell still shows character 176 in 70h,
    // while c + 3 is already shadow.
    EXPECT_EQ(pc.Char(23, c + 2), 176);
    EXPECT_EQ(pc.Attr(23, c + 2), 0x70);
  }
}

TEST_F(Preview, MonochromeUsesLevelFiveEverywhere) {
  zeb::Ui.MonoMode = 1;
  DrawPreview();

  const Level& mono = kLevels[5];
  // Only the bar colour and the frame are compared with level 5's own bytes. Window, text and
  // hotkey are expected as 70h, 78h and 7Fh, although the block holds 07h, 07h and 0Fh.
  EXPECT_EQ(pc.Attr(16, 1), 0x78);
  EXPECT_EQ(pc.Attr(16, 6), mono[5]);
  EXPECT_EQ(pc.Attr(16, 25), 0x7F);
  EXPECT_EQ(pc.Attr(23, 1), 7);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const int c = 7 + 18 * (n - 1);
    const auto [topRight, bottomRight] = RightCorners(mono[0]);
    EXPECT_EQ(pc.Char(17, c + 14), topRight);
    EXPECT_EQ(pc.Char(22, c + 14), bottomRight);
    EXPECT_EQ(pc.Attr(17, c + 14), 0x70);
    EXPECT_EQ(pc.Attr(18, c + 2), 0x78);
    EXPECT_EQ(pc.Attr(19, c + 2), 0x7F);
    EXPECT_EQ(pc.Attr(20, c + 1), mono[5]);
    EXPECT_EQ(pc.Char(23, c + 3), 178);  // the shadow shows as a pattern
  }
}

TEST_F(Preview, RedrawingChangesOnlyWhatTheBlockChanged) {
  DrawPreview();
  const auto chars = Rows(1, 25);
  const auto attrs = Rows(1, 25, true);

  DrawPreview();
  EXPECT_EQ(Rows(1, 25), chars);
  EXPECT_EQ(Rows(1, 25, true), attrs);

  // Byte 8 + 7 * 2 = 22 is the first of level 2. Only the second menu's box, rows 17 to 22 and
  // columns 25 to 39, may change, and only in its characters.
  zeb::Ui.WorkingBlock[8 + 7 * 2] = 5;  // level 2's frame style: blocks
  DrawPreview();
  int changed = 0;
  const auto newChars = Rows(1, 25);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (newChars[row - 1][col - 1] == chars[row - 1][col - 1]) continue;
      ++changed;
      EXPECT_TRUE(row >= 17 && row <= 22 && col >= 25 && col <= 39) << row << "," << col;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(pc.Char(22, 39), 219);
  EXPECT_EQ(Rows(1, 25, true), attrs);
}

TEST_F(Preview, DrawsOnTheScreenUnderAnOpenWindow) {
  DrawPreview();
  const auto strip = Rows(16, 23);
  const auto stripAttrs = Rows(16, 23, true);
  const auto top = Rows(1, 15);
  // Wipes the strip, so that the comparison below cannot pass on what the first preview left
  // there.
  FillBox(16, 1, 8, 80, 'z', 0x12);

  OpenWindow(3, 3, 5, 20, 0x1F, 1);
  DrawPreview();
  ExpectStackAsBefore(1);
  EXPECT_EQ(Rows(16, 23), strip);
  EXPECT_EQ(Rows(16, 23, true), stripAttrs);

  CloseWindow();
  // Closing brings back what the window covered, which fails if drawing the preview disturbed the
  // saved screen.
  EXPECT_EQ(Rows(1, 15), top);
  EXPECT_EQ(Rows(16, 23), strip);
}

// A held right button gets its ESC in before the queued Enter: the sample menus close
// themselves, and the window the preview was drawn under must stay on the stack.
TEST_F(Preview, MenusThatCloseThemselvesLeaveTheStackAlone) {
  OpenWindow(3, 3, 5, 20, 0x1F, 1);
  const std::string saved = zeb::Ui.SavedScreens[1];
  pc.machine.mouse.HostRight(true);
  for (int i = 0; i < 4; ++i) pc.host.Idle(100000);  // held through all four sample menus
  DrawPreview();
  ExpectStackAsBefore(1);
  EXPECT_EQ(zeb::Ui.SavedScreens[1], saved);
}

// Whatever bytes a target's block holds, the strip draws in its rows and the stack is as
// before.
TEST_F(Preview, AbsurdBlockBytesAreHarmless) {
  std::vector<std::string> blocks;
  // 45 bytes are the six levels and the shadow, 42 + 3. The second block keeps valid colours and
  // spoils only the frame styles; the third is noise from a fixed seed, so a failure can be
  // repeated.
  blocks.push_back(std::string("KALI") + "DORO" + std::string(45, '\xff'));
  std::string styles = Block();
  for (int level = 0; level <= 5; ++level) styles[8 + 7 * level] = 64;
  blocks.push_back(styles);
  std::string noise = std::string("KALI") + "DORO";
  unsigned seed = 12345;
  for (int i = 0; i < 45; ++i) {
    seed = seed * 1103515245 + 12345;
    // The cast keeps bits 16 to 23 of the seed. The seed is unsigned, so its overflow wraps and is
    // well defined.
    noise += static_cast<char>(seed >> 16);
  }
  blocks.push_back(noise);
  const std::vector<std::array<int, 3>> shadows = {{255, 255, 255}, {64, 2, 7}, {4, 200, 0x80},
                                                   {2, 200, 7},     {1, 80, 8}, {3, 64, 0}};

  // Taken once for all 3 * 6 = 18 draws. The screen is not restored in between, so each draw also
  // starts from what the one before left in the strip.
  const auto outside = Outside();
  for (const std::string& block : blocks) {
    for (const auto& [position, width, colour] : shadows) {
      SCOPED_TRACE(::testing::Message() << position << " / " << width << " / " << colour);
      zeb::Ui.WorkingBlock = block;
      zeb::Ui.shadowPosition = position;
      zeb::Ui.shadowWidth = width;
      zeb::Ui.shadowColour = colour;
      DrawPreview();
      ExpectStackAsBefore(0);
      EXPECT_EQ(Outside(), outside);
    }
  }
}

}  // namespace
