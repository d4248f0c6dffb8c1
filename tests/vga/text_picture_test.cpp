/*
 * Renders text screens of an emulated PC into RGB pictures and checks chosen pixels, then writes
 * such pictures to PNG files and reads them back. The screen tests set cells, cursor, pointer or
 * border on a HeadlessPc's machine, describe the drawing options in a TextLook, and hand both to
 * RenderText together with TestFont's glyphs. Machine state has to be set before that call, since
 * the picture is what gets examined. The PNG tests use TempDir to check both the file contents and
 * what a failed write leaves in the directory.
 */
#include "zebmenu/host/vga/text_picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/vga/temp_dir.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/terminal/colour_map.h"
#include "zebmenu/host/vga/png_file.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using host::vga::ConsoleFont;
using host::vga::Picture;
using host::vga::TextLook;

// Written as RRGGBB, the order in which PixelAt packs a pixel. Brown is colour 6, with its green
// at 55h rather than AAh.
constexpr std::uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kBrown = 0xAA5500, kGrey = 0xAAAAAA,
                        kRed = 0xAA0000, kLightBlue = 0x5555FF, kYellow = 0xFFFF55,
                        kWhite = 0xFFFFFF;

// 'A' has columns 0, 1 and 7 set on every row, C4h only row 7; BFh, C0h, DBh, DFh and E0h are
// solid, to show where the line-drawing range begins and ends.
ConsoleFont TestFont(int height) {
  ConsoleFont font;
  font.height = height;
  font.bits.assign(static_cast<std::size_t>(256 * height), 0);
  auto row = [&](int ch, int y) -> std::uint8_t& { return font.bits[ch * height + y]; };
  for (int y = 0; y < height; ++y) {
    // C1h is 11000001. Many tests rely on it: in a cell showing 'A', x = 0 gives the foreground
    // and x = 3 the background.
    row('A', y) = 0xC1;
    for (const int ch : {0xBF, 0xC0, 0xDB, 0xDF, 0xE0}) row(ch, y) = 0xFF;
  }
  // Row 7 exists in all the heights used here; in an 8-row font it is the last one.
  row(0xC4, 7) = 0xFF;
  return font;
}

pc::MachineConfig Config(pc::Adapter adapter, int rows = 25) {
  pc::MachineConfig config;
  config.adapter = adapter;
  config.startRows = rows;
  return config;
}

std::uint32_t PixelAt(const Picture& picture, int x, int y) {
  // Three bytes a pixel, rows joined without padding. The cast comes first so that the product is
  // computed in size_t.
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
  // at() throws beyond the end of the picture. An x past the right edge is not caught, though, but
  // lands in the next row.
  return picture.rgb.at(at) << 16 | picture.rgb.at(at + 1) << 8 | picture.rgb.at(at + 2);
}

TEST(TextPicture, SizeFollowsLinesFontAndBorder) {
  struct Case {
    pc::Adapter adapter;
    int lines, fontHeight, border, width, height;
  };
  // Cells are nine pixels wide for fonts higher than 8 rows and eight wide otherwise: 80 * 9 = 720
  // by 25 * 16 = 400, but 80 * 8 = 640 by 43 * 8 = 344. A border counts on both sides, so 6 adds
  // 12 to each dimension.
  for (const Case c : {Case{pc::Adapter::Vga, 25, 16, 0, 720, 400},
                       {pc::Adapter::Ega, 43, 8, 0, 640, 344},
                       {pc::Adapter::Vga, 50, 8, 0, 640, 400},
                       {pc::Adapter::Mda, 25, 14, 0, 720, 350},
                       {pc::Adapter::Vga, 25, 16, 6, 732, 412}}) {
    host::HeadlessPc pc(Config(c.adapter, c.lines));
    TextLook look;
    look.border = c.border;
    const Picture picture = RenderText(pc.machine, TestFont(c.fontHeight), look);
    EXPECT_EQ(picture.width, c.width) << c.lines << " lines";
    EXPECT_EQ(picture.height, c.height) << c.lines << " lines";
    EXPECT_EQ(picture.rgb.size(), static_cast<std::size_t>(c.width * c.height * 3));
  }
}

// Every attribute without bit 7, each in its own cell: the glyph's pixels in the foreground,
// the rest in the background colour.
TEST(TextPicture, CellsTakeTheirColoursFromTheVgaPalette) {
  host::HeadlessPc pc;
  // 128 attributes need more than one line of 80, so attribute 80 starts the second. Bit 7 is left
  // out because its meaning depends on the blink setting.
  for (int attr = 0; attr < 0x80; ++attr) {
    pc.machine.video.Put(attr / 80, attr % 80, {'A', static_cast<std::uint8_t>(attr)});
  }
  const Picture picture = RenderText(pc.machine, TestFont(16));
  for (int attr = 0; attr < 0x80; ++attr) {
    const int x = attr % 80 * 9, y = attr / 80 * 16 + 5;
    // The low four bits select the foreground, the bits above them the background.
    EXPECT_EQ(PixelAt(picture, x, y), host::term::kVgaRgb[attr & 15]) << "attribute " << attr;
    EXPECT_EQ(PixelAt(picture, x + 3, y), host::term::kVgaRgb[attr >> 4]) << "attribute " << attr;
  }
  // Literal colours, so that a mistake in the shared palette table would not pass unnoticed.
  // Attribute 1Eh is 30 and sits in column 30 of the first line.
  EXPECT_EQ(PixelAt(picture, 0x1E * 9, 0), kYellow);
  EXPECT_EQ(PixelAt(picture, 0x1E * 9 + 3, 0), kBlue);
  EXPECT_EQ(PixelAt(picture, 0x06 * 9, 0), kBrown);
}

TEST(TextPicture, NinthColumnContinuesOnlyLineDrawingCharacters) {
  struct Case {
    std::uint8_t ch;
    int x, y;
    bool foreground;
  };
  // Column 8 is the ninth. It repeats column 7 for C0h to DFh and is background for the rest: 'A'
  // has column 7 set and still ends there, as do the solid BFh and E0h on either side of the
  // range. C4h at row 6 shows that the repetition goes row by row.
  const Case cases[] = {{'A', 0, 5, true},   {'A', 1, 5, true},   {'A', 6, 5, false},
                        {'A', 7, 5, true},   {'A', 8, 5, false},  {0xC4, 7, 7, true},
                        {0xC4, 8, 7, true},  {0xC4, 8, 6, false}, {0xBF, 8, 0, false},
                        {0xC0, 8, 0, true},  {0xDF, 8, 0, true},  {0xE0, 8, 0, false},
                        {0xDB, 8, 15, true}, {0xDB, 7, 15, true}};
  host::HeadlessPc pc;
  int col = 0;
  // Each case has a cell of its own on the first line. The second loop counts the columns again in
  // the same order to find it.
  for (const Case& c : cases) pc.machine.video.Put(0, col++, {c.ch, 0x1E});
  const Picture picture = RenderText(pc.machine, TestFont(16));
  col = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(PixelAt(picture, col++ * 9 + c.x, c.y), c.foreground ? kYellow : kBlue)
        << "character " << int{c.ch} << " at " << c.x << "," << c.y;
  }
}

TEST(TextPicture, BitSevenBrightensTheBackgroundOrBlinks) {
  struct Case {
    bool blinking, phaseOn;
    std::uint8_t attr;
    std::uint32_t fg, bg;
  };
  // 9Eh is bit 7, background 1 and foreground 14. Without blinking, bit 7 joins the background and
  // makes it 9, light blue, in either phase. With blinking the background stays 1 and the off
  // phase paints the glyph in it. 1Eh lacks the bit and is drawn in both phases.
  for (const Case c : {Case{false, true, 0x9E, kYellow, kLightBlue},
                       {false, false, 0x9E, kYellow, kLightBlue},
                       {true, true, 0x9E, kYellow, kBlue},
                       {true, false, 0x9E, kBlue, kBlue},
                       {true, false, 0x1E, kYellow, kBlue}}) {
    host::HeadlessPc pc;
    pc.machine.video.SetBlinking(c.blinking);
    pc.machine.video.Put(0, 0, {'A', c.attr});
    TextLook look;
    look.blinkPhaseOn = c.phaseOn;
    const Picture picture = RenderText(pc.machine, TestFont(16), look);
    const std::string what = "blinking " + std::to_string(c.blinking) + ", phase on " +
                             std::to_string(c.phaseOn) + ", attribute " + std::to_string(c.attr);
    EXPECT_EQ(PixelAt(picture, 0, 0), c.fg) << what;
    EXPECT_EQ(PixelAt(picture, 3, 0), c.bg) << what;
  }
}

// The cursor's rows are foreground across the whole cell, the rows above background.
TEST(TextPicture, CursorFillsTheLastRowsOfItsCell) {
  struct Case {
    int fontHeight;
    bool drawn, visible, phaseOn;
    std::uint8_t attr;
    int firstRow;  // the font's height when there is no cursor
  };
  // The cursor takes rows 14 and 15 of 16, but just row 7 of 8. In the third case the character is
  // in its hidden blink phase, and the cursor must stay visible all the same. In the last two, one
  // of the two switches is off, which is enough to leave the cursor out.
  for (const Case c : {Case{16, true, true, true, 0x1E, 14},
                       {8, true, true, true, 0x1E, 7},
                       {16, true, true, false, 0x9E, 14},
                       {16, false, true, true, 0x1E, 16},
                       {16, true, false, true, 0x1E, 16}}) {
    host::HeadlessPc pc;
    // Spaces have no pixels of their own in TestFont, so any foreground in the cell comes from the
    // cursor. The second cell shows that it does not spill to the right.
    pc.machine.video.Put(2, 5, {' ', c.attr});
    pc.machine.video.Put(2, 6, {' ', c.attr});
    pc.machine.video.SetCursor(2, 5, c.visible);
    TextLook look;
    look.cursor = c.drawn;
    look.blinkPhaseOn = c.phaseOn;
    const Picture picture = RenderText(pc.machine, TestFont(c.fontHeight), look);
    const int cellWidth = c.fontHeight > 8 ? 9 : 8;
    for (int y = 0; y < c.fontHeight; ++y) {
      // The first and last columns, so the ninth column of a wide cell has to be filled as well.
      for (const int x : {0, cellWidth - 1}) {
        EXPECT_EQ(PixelAt(picture, 5 * cellWidth + x, 2 * c.fontHeight + y),
                  y >= c.firstRow ? kYellow : kBlue)
            << "font " << c.fontHeight << ", first row " << c.firstRow << ", at " << x << "," << y;
      }
      EXPECT_EQ(PixelAt(picture, 6 * cellWidth, 2 * c.fontHeight + y), kBlue);
    }
  }
}

// The driver keeps the character and inverts the colours' low three bits; intensity and bit 7
// are cleared, so the pointer never blinks.
TEST(TextPicture, PointerIsItsCellThroughTheDriversMasks) {
  struct Case {
    std::uint8_t attr;
    bool drawn, shown;
    std::uint32_t fg, bg;
  };
  // The result is (attr & 77h) ^ 77h: 17h becomes 60h, black on brown, and F9h first loses bits 7
  // and 3 to give 71h, then becomes 06h, brown on black. If the pointer is not drawn or not shown,
  // the cell keeps its grey on blue.
  for (const Case c : {Case{0x17, true, true, kBlack, kBrown},
                       {0xF9, true, true, kBrown, kBlack},
                       {0x17, false, true, kGrey, kBlue},
                       {0x17, true, false, kGrey, kBlue}}) {
    host::HeadlessPc pc;
    pc.machine.video.Put(7, 30, {'A', c.attr});
    // The mouse takes x before y and in its own units, whereas Put takes the row first and counts
    // in cells.
    pc.machine.mouse.SetPosition(30 * pc::Mouse::kUnitsPerCell, 7 * pc::Mouse::kUnitsPerCell);
    if (c.shown) pc.machine.mouse.Show();
    TextLook look;
    look.pointer = c.drawn;
    // In the off phase F9h would lose its character if the pointer kept bit 7.
    look.blinkPhaseOn = false;
    const Picture picture = RenderText(pc.machine, TestFont(16), look);
    const std::string what = "attribute " + std::to_string(c.attr) + ", drawn " +
                             std::to_string(c.drawn) + ", shown " + std::to_string(c.shown);
    EXPECT_EQ(PixelAt(picture, 30 * 9, 7 * 16), c.fg) << what;
    EXPECT_EQ(PixelAt(picture, 30 * 9 + 3, 7 * 16), c.bg) << what;
  }
}

TEST(TextPicture, MonochromeAdapterShowsGreyAndWhiteOnBlack) {
  struct Case {
    std::uint8_t attr;
    std::uint32_t fg, bg;
    bool underlined;
  };
  // The colour bits are not used as colours here. 1Eh comes out as plain white on black, 70h is
  // reversed, and 00h is invisible. 01h and 09h are underlined, the latter brighter because bit 3
  // is set.
  const Case cases[] = {{0x07, kGrey, kBlack, false},  {0x0F, kWhite, kBlack, false},
                        {0x1E, kWhite, kBlack, false}, {0x70, kBlack, kGrey, false},
                        {0x00, kBlack, kBlack, false}, {0x01, kGrey, kBlack, true},
                        {0x09, kWhite, kBlack, true}};
  host::HeadlessPc pc(Config(pc::Adapter::Mda));
  // On a colour adapter this would be red, as in the border test; here the frame has to stay
  // black.
  pc.machine.video.SetBorder(4);
  int col = 0;
  for (const Case& c : cases) pc.machine.video.Put(0, col++, {'A', c.attr});
  TextLook look;
  look.border = 2;
  const Picture picture = RenderText(pc.machine, TestFont(14), look);
  EXPECT_EQ(PixelAt(picture, 0, 0), kBlack) << "the monochrome adapter has no border colour";
  col = 0;
  for (const Case& c : cases) {
    const int left = 2 + col++ * 9;
    EXPECT_EQ(PixelAt(picture, left, 2 + 5), c.fg) << "attribute " << int{c.attr};
    EXPECT_EQ(PixelAt(picture, left + 3, 2 + 5), c.bg) << "attribute " << int{c.attr};
    // Row 13 is the last of 14. 'A' leaves columns 3 and 8 clear, so foreground there can only be
    // the underline, which must run through the ninth column too.
    for (const int x : {3, 8}) {
      EXPECT_EQ(PixelAt(picture, left + x, 2 + 13), c.underlined ? c.fg : c.bg)
          << "attribute " << int{c.attr} << " at " << x;
    }
  }
}

TEST(TextPicture, BorderFramesTheScreenInTheOverscanColour) {
  host::HeadlessPc pc;
  pc.machine.video.SetBorder(4);
  // Blue cells in two opposite corners give the text area an edge that stands out against the red
  // border.
  pc.machine.video.Put(0, 0, {' ', 0x1E});
  pc.machine.video.Put(24, 79, {' ', 0x1E});
  TextLook look;
  look.border = 5;
  const Picture picture = RenderText(pc.machine, TestFont(16), look);
  // The picture is 720 + 10 by 400 + 10. (4, 4) and (725, 405) are the border pixels nearest to
  // the text, (0, 0) and (729, 409) the outermost. The text itself reaches from (5, 5) to (724,
  // 404), which is checked next.
  for (const auto& [x, y] : {std::pair{0, 0}, {4, 4}, {729, 409}, {725, 405}, {729, 200}}) {
    EXPECT_EQ(PixelAt(picture, x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(PixelAt(picture, 5, 5), kBlue);
  EXPECT_EQ(PixelAt(picture, 724, 404), kBlue);
}

// A screen with every character in every attribute somewhere.
Picture BusyScreen() {
  host::HeadlessPc pc;
  for (int i = 0; i < 25 * 80; ++i) {
    pc.machine.video.Put(i / 80, i % 80,
                         {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7)});
  }
  ConsoleFont font = TestFont(16);
  for (std::size_t i = 0; i < font.bits.size(); ++i) {
    // Gives neighbouring rows different patterns, so that mixed-up rows or columns would change
    // the picture.
    font.bits[i] = static_cast<std::uint8_t>(i * 37);
  }
  TextLook look;
  look.border = 3;
  return RenderText(pc.machine, font, look);
}

TEST(Png, WrittenPictureReadsBackTheSame) {
  TempDir dir;
  const std::string path = dir / "screen.png";
  const Picture picture = BusyScreen();
  std::string error;
  ASSERT_TRUE(host::vga::WritePng(path, picture, error)) << error;
  // No temporary file may remain beside the finished one.
  EXPECT_EQ(dir.Contents(), std::vector<std::string>{"screen.png"});
  // The header: 8 bits a sample, colour type 2 (RGB), no interlacing.
  std::ifstream in(path, std::ios::binary);
  // The 8-byte signature, 8 bytes of chunk length and type, and the 13 bytes of the header chunk
  // make 29. Width and height fill offsets 16 to 23, which puts the bit depth at 24, the colour
  // type at 25 and interlacing at 28.
  char header[29] = {};
  in.read(header, sizeof header);
  EXPECT_EQ(header[24], 8);
  EXPECT_EQ(header[25], 2);
  EXPECT_EQ(header[28], 0);
  const std::optional<Picture> back = host::vga::ReadPng(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(*back == picture);
}

// Two pixels of each kind written with libpng itself; RGBA's second pixel is transparent.
TEST(Png, ReadTakesRgbOrRgbaOnly) {
  // Also serves as the grey samples, of which two pixels need just the first two bytes, or four
  // with alpha.
  const std::uint8_t rgba[8] = {0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0x00};
  const std::uint16_t wide[6] = {};
  const std::uint8_t indexes[2] = {0, 1};
  const std::uint8_t colormap[6] = {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF};
  struct Case {
    const char* what;
    png_uint_32 format;
    const void* pixels;
    bool taken;
  };
  TempDir dir;
  for (const Case c : {Case{"RGBA", PNG_FORMAT_RGBA, rgba, true},
                       {"grey", PNG_FORMAT_GRAY, rgba, false},
                       {"grey and alpha", PNG_FORMAT_GA, rgba, false},
                       {"16 bits", PNG_FORMAT_LINEAR_RGB, wide, false},
                       {"palette", PNG_FORMAT_RGB_COLORMAP, indexes, false}}) {
    const std::string path = dir / (std::string(c.what) + ".png");
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = c.format;
    image.colormap_entries = 2;
    // The first 0 keeps 16-bit samples from being reduced to 8, without which that case would test
    // nothing. The second lets libpng work out the row length. The colour map matters for the
    // palette format alone.
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, c.pixels, 0, colormap), 0)
        << c.what << ": " << image.message;
    std::string error;
    const std::optional<Picture> picture = host::vga::ReadPng(path, error);
    EXPECT_EQ(picture.has_value(), c.taken) << c.what;
    if (picture) {
      // The opaque pixel comes through unchanged, and the fully transparent one turns black
      // whatever its stored colour.
      EXPECT_EQ(picture->rgb, (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0, 0, 0})) << c.what;
    } else {
      EXPECT_NE(error.find(path), std::string::npos) << error;
    }
  }
  // The stream is a temporary, so the file is closed and its bytes written before the loop reads
  // it.
  std::ofstream(dir / "text.png") << "no picture";
  for (const std::string& path : {dir / "text.png", dir / "missing.png"}) {
    std::string error;
    EXPECT_FALSE(host::vga::ReadPng(path, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(Png, FailedWriteLeavesNothingBehind) {
  struct Case {
    const char* what;
    const char* name;
    bool wrongSize;
  };
  for (const Case c : {Case{"missing directory", "gone/screen.png", false},
                       {"a directory in the way", "screen.png", false},
                       {"pixels not matching the size", "other.png", true}}) {
    TempDir dir;
    // Makes screen.png a directory with something in it, so no file can take its place. The
    // directory "gone" is not created, which is what the first case needs.
    fs::create_directories(dir / "screen.png/inside");
    const std::vector<std::string> before = dir.Contents();
    Picture picture = BusyScreen();
    // One byte short, rgb no longer holds width * height * 3 bytes.
    if (c.wrongSize) picture.rgb.pop_back();
    std::string error;
    EXPECT_FALSE(host::vga::WritePng(dir / c.name, picture, error)) << c.what;
    // The message must name the file that was asked for.
    EXPECT_NE(error.find(dir / c.name), std::string::npos) << c.what << ": " << error;
    // The listing covers subdirectories as well, so a partial or temporary file anywhere below
    // would show, as would the loss of the directory in the way.
    EXPECT_EQ(dir.Contents(), before) << c.what;
  }
}

}  // namespace
