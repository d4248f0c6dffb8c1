// The painter gives the pixels RenderText gives, in any pixel format, and after a change
// paints only the rows that changed.
#include "zebmenu/host/vga/internal/cell_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/terminal/pc_colours.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/vga/text_picture.h"

using namespace zeb;

namespace {

using host::vga::CellPainter;
using host::vga::ConsoleFont;
using host::vga::TextLook;

// Every glyph row different, so that a wrong row or column shows.
ConsoleFont PatternFont(int height) {
  // The glyph rows lie in one flat array, a byte each, glyph after glyph, so row r of glyph g is
  // at g * height + r.
  ConsoleFont font;
  font.height = height;
  font.bits.resize(static_cast<std::size_t>(256 * height));
  for (std::size_t i = 0; i < font.bits.size(); ++i) {
    // The cast keeps the low byte: index 7 gives 7 * 37 + 1 = 260, stored as 4. The i / 7 term
    // matters because i * 37 alone repeats after 256 bytes, which at height 16 would make glyph g
    // equal to glyph g + 16.
    font.bits[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  }
  return font;
}

// A format of its own: the colour's bytes turned round, with a mark in the top byte.
std::uint32_t InFormat(std::uint32_t rgb) {
  // Any top byte in the argument is dropped. For example 0xAA5500 becomes 0x5A0055AA.
  return 0x5A000000U | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// The painter's pixels, as RenderText's would be in that format.
void ExpectSamePixels(const std::vector<std::uint32_t>& painted, const host::vga::Picture& drawn) {
  // The sizes must agree first, because the loop takes its bound from the painted pixels but also
  // indexes the drawn ones.
  ASSERT_EQ(painted.size(), static_cast<std::size_t>(drawn.width) * drawn.height);
  for (std::size_t p = 0; p < painted.size(); ++p) {
    // The drawn picture holds three bytes to a pixel, red first.
    const std::uint32_t rgb = std::uint32_t{drawn.rgb[p * 3]} << 16 |
                              std::uint32_t{drawn.rgb[p * 3 + 1]} << 8 | drawn.rgb[p * 3 + 2];
    ASSERT_EQ(painted[p], InFormat(rgb)) << "x " << p % static_cast<std::size_t>(drawn.width)
                                         << " y " << p / static_cast<std::size_t>(drawn.width);
  }
}

TEST(CellPainter, PaintsWhatRenderTextDrawsAndAfterAChangeOnlyItsRows) {
  struct Case {
    pc::Adapter adapter;
    int rows, fontHeight;
    bool blinking, phaseOn;
  };
  std::array<std::uint32_t, 16> palette{};
  // The painter gets its colours already converted, so the expected pixels must go through
  // InFormat as well.
  for (std::size_t k = 0; k < 16; ++k) palette[k] = InFormat(pcfacts::kVgaPalette[k]);
  // The fixed seed gives the same cells on every run, and as the generator lives outside the loop,
  // each case goes on with fresh values.
  std::mt19937 random(99);
  for (const Case c : {Case{pc::Adapter::Vga, 25, 16, false, true},
                       {pc::Adapter::Vga, 50, 8, true, false},
                       {pc::Adapter::Ega, 43, 8, true, true},
                       {pc::Adapter::Mda, 25, 14, false, true}}) {
    SCOPED_TRACE(c.rows);
    pc::MachineConfig config;
    config.adapter = c.adapter;
    config.startRows = c.rows;
    host::HeadlessPc pc(config);
    pc::Video& video = pc.machine.video;
    video.SetBlinking(c.blinking);
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < 80; ++col) {
        video.Put(
            r, col,
            pc::Cell{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())});
      }
    }
    video.SetCursor(3, 7, true);
    pc.machine.mouse.Show();
    pc.machine.mouse.HostMoveToCell(5, 9);
    const ConsoleFont font = PatternFont(c.fontHeight);
    TextLook look;
    look.cursor = true;
    look.pointer = true;
    look.blinkPhaseOn = c.phaseOn;

    CellPainter painter(palette);
    // A new painter has reported nothing yet, so its first Update must name the whole screen as
    // one run; both ends of a run are inclusive.
    const std::vector<CellPainter::Rows> runs = painter.Update(pc.machine, font, look);
    ASSERT_EQ(runs.size(), 1U);
    const CellPainter::Rows all = runs[0];
    EXPECT_EQ(all.first, 0);
    EXPECT_EQ(all.last, c.rows - 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(painter.width()) * painter.height());
    // The last argument is the length of a pixel line in bytes, four to a pixel.
    painter.Paint(all, pixels.data(), painter.width() * 4);
    ExpectSamePixels(pixels, host::vga::RenderText(pc.machine, font, look));
    // With nothing changed since the last Update, no row may be reported.
    EXPECT_TRUE(painter.Update(pc.machine, font, look).empty());

    // A bar moved: rows 10 and 12 change colour, the pointer moves to row 11.
    for (int col = 0; col < 80; ++col) {
      video.Put(10, col, pc::Cell{video.At(10, col).ch, 0x70});
      video.Put(12, col, pc::Cell{video.At(12, col).ch, 0x1F});
    }
    pc.machine.mouse.HostMoveToCell(11, 40);
    const std::vector<CellPainter::Rows> changed = painter.Update(pc.machine, font, look);
    ASSERT_EQ(changed.size(), 2U);
    // The pointer has left row 5, which must be repainted to remove it. Row 3 holds an unchanged
    // cursor and so is not reported.
    EXPECT_EQ(changed[0].first, 5);
    EXPECT_EQ(changed[0].last, 5);
    // Rows 10, 11 and 12 touch and are joined into one run, though row 11 changed only through the
    // pointer.
    EXPECT_EQ(changed[1].first, 10);
    EXPECT_EQ(changed[1].last, 12);
    const std::size_t rowPixels = static_cast<std::size_t>(painter.width()) * c.fontHeight;
    for (const CellPainter::Rows rows : changed) {
      // Paint puts the first row of its range at the address it is given, so the offset is needed
      // to hit the right place.
      painter.Paint(rows, pixels.data() + rowPixels * static_cast<std::size_t>(rows.first),
                    painter.width() * 4);
    }
    // The rows not repainted still hold the first painting, so a changed row missing from the runs
    // would show here.
    ExpectSamePixels(pixels, host::vga::RenderText(pc.machine, font, look));
  }
}

}  // namespace
