// The look as a value: its default, its place in the 53-byte block, and what a run draws with.
#include "zebmenu/app/look.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/face_run.h"
#include "zebmenu/app/menus.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/stored_block.h"

using namespace zeb;
using app::Colour;
using app::Frame;
using app::Look;

namespace {

// The menu system's default look, byte by byte behind an 8-byte marker.
const std::string kDefaultBytes =
    "\x01\x70\x74\x70\x74\x1f\x78"
    "\x01\x1f\x1e\x1f\x1e\x70\x17"
    "\x02\x30\x3f\x30\x34\x1f\x38"
    "\x03\x70\x7f\x70\x74\x2f\x78"
    "\x04\x3f\x3e\x30\x31\x1f\x38"
    "\x01\x70\x0f\x70\x7f\x0f\x07"
    "\x04\x02\x08";

TEST(Look, TheDefaultIsTheMenuSystemsLookAndGoesRoundThroughTheBlock) {
  const std::string block = Look::Default().ToBlock("MARKER12");
  ASSERT_EQ(block.size(), 53u);
  EXPECT_EQ(block, "MARKER12" + kDefaultBytes);
  EXPECT_EQ(Look::FromBlock(block), Look::Default());
  EXPECT_EQ(app::Attribute(Colour::White, Colour::Blue), 0x1F);
  EXPECT_EQ(app::Attribute(Colour::Black, Colour::LightGrey), 0x70);
}

TEST(Look, EveryFieldHasItsOwnByteAndAnyByteComesBackAsItWas) {
  // Every byte distinct, and frame style and shadow position outside their named values.
  std::string block = "ABCDEFGH";
  for (int i = 0; i < 45; ++i) block += static_cast<char>(0x80 + i);
  const std::optional<Look> look = Look::FromBlock(block);
  ASSERT_TRUE(look);
  EXPECT_EQ(static_cast<int>(look->bar.frame), 0x80);
  EXPECT_EQ(look->bar.disabled, 0x86);
  EXPECT_EQ(look->menu2.hotkey, 0x80 + 14 + 4);
  EXPECT_EQ(look->menu4.window, 0x80 + 28 + 1);
  EXPECT_EQ(look->monochrome.bar, 0x80 + 35 + 5);
  EXPECT_EQ(static_cast<int>(look->shadow.position), 0x80 + 42);
  EXPECT_EQ(look->shadow.width, 0x80 + 43);
  EXPECT_EQ(look->shadow.colour, 0x80 + 44);
  EXPECT_EQ(look->ToBlock("ABCDEFGH"), block);
  EXPECT_EQ(&look->level(3), &look->menu3);
  // The marker is the caller's, cut or padded to its 8 bytes.
  EXPECT_EQ(look->ToBlock("AB").substr(0, 8), "AB      ");
  EXPECT_FALSE(Look::FromBlock(block.substr(0, 52)));
  EXPECT_FALSE(Look::FromBlock(block + "x"));
}

// The bar's text colour, the pull-down's frame and its colour, and the shadow beside it, as a
// run draws them with its first pull-down open.
struct Drawn {
  std::uint8_t barText, corner, frameAttr, shadowAttr;  // corner: the top right
};

Drawn DrawnWith(const app::RunSettings& settings) {
  host::HeadlessPc pc;
  pc.host.Key(pc::keys::kEnter);
  Drawn drawn{};
  RunScript(
      [&] {
        app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}});
        (void)bar.Choose();
        return 0;
      },
      settings);
  // The bar's row past " Datei " (which is highlighted while its pull-down is open); the
  // pull-down at row 2, column 2, 7 wide and 3 high, its shadow two columns wide below right.
  // Its top-left corner holds the close mark.
  drawn = Drawn{pc.Attr(1, 20), pc.Char(2, 8), pc.Attr(2, 8), pc.Attr(5, 6)};
  return drawn;
}

TEST(Look, AProgramWithoutALookDrawsFramedAndReadableInTheDefault) {
  const Drawn drawn = DrawnWith({});
  EXPECT_EQ(drawn.barText, 0x70);
  EXPECT_EQ(drawn.corner, 0xBF) << "┐";
  EXPECT_EQ(drawn.frameAttr, 0x1F);
  EXPECT_EQ(drawn.shadowAttr, 0x08);
}

TEST(Look, AStoredBlockNeverConfiguredGivesTheProgramsLookAndAConfiguredOneItsOwn) {
  static constexpr StoredBlockImage kUnconfigured = UnconfiguredBlock();
  Look mine;
  mine.bar.text = app::Attribute(Colour::Yellow, Colour::Red);
  mine.menu1.frame = Frame::Double;
  mine.menu1.window = 0x2F;
  const Drawn fromSettings = DrawnWith({.block = &kUnconfigured, .look = mine});
  EXPECT_EQ(fromSettings.barText, 0x4E);
  EXPECT_EQ(fromSettings.corner, 0xBB) << "╗";
  EXPECT_EQ(fromSettings.frameAttr, 0x2F);

  // A block KALIDORO wrote: whatever look the program asks for, the block's is drawn.
  Look configured;
  configured.bar.text = 0x3E;
  configured.menu1.frame = Frame::Blocks;
  configured.shadow.position = app::ShadowPosition::None;
  const std::string block = configured.ToBlock(StoredBlock(kUnconfigured));
  StoredBlockImage written{};
  block.copy(written.bytes, 53);
  const Drawn fromBlock = DrawnWith({.block = &written, .look = mine});
  EXPECT_EQ(fromBlock.barText, 0x3E);
  EXPECT_EQ(fromBlock.corner, 0xDB) << "█";
  EXPECT_NE(fromBlock.shadowAttr, 0x08) << "no shadow";
}

TEST(Look, ALookUsedInARunIsTheCurrentLookAndDrawsTheNextMenu) {
  host::HeadlessPc pc;
  pc.host.Key(pc::keys::kEnter);
  Look before, after;
  Look changed;
  changed.menu1.window = 0x4F;
  changed.shadow.width = 1;
  RunScript([&] {
    before = app::CurrentLook();
    app::UseLook(changed);
    after = app::CurrentLook();
    app::MenuBar bar({{"&Datei", {{"&Neu", 1}}}});
    (void)bar.Choose();
    return 0;
  });
  EXPECT_EQ(before, Look::Default());
  EXPECT_EQ(after, changed);
  EXPECT_EQ(pc.Attr(2, 2), 0x4F);
}

}  // namespace
