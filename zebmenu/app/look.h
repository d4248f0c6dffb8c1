/// @file
/// The look of a program's menus and windows as a value: a frame style and six colours for the
/// menu bar, each of the four menu levels and the monochrome set, and the window shadow. It is
/// what the 53-byte attribute block a program carries holds, and what KALIDORO edits there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeb::app {

/// The sixteen colours of the PC's text screen, by their number.
enum class Colour : std::uint8_t {
  Black,         ///< 0
  Blue,          ///< 1
  Green,         ///< 2
  Cyan,          ///< 3
  Red,           ///< 4
  Magenta,       ///< 5
  Brown,         ///< 6
  LightGrey,     ///< 7
  DarkGrey,      ///< 8
  LightBlue,     ///< 9
  LightGreen,    ///< 10
  LightCyan,     ///< 11
  LightRed,      ///< 12
  LightMagenta,  ///< 13
  Yellow,        ///< 14
  White,         ///< 15
};

/// The attribute byte of text in colour text on background: 16 × background + text. A
/// background of DarkGrey or above is a bright background (the menu system switches blinking
/// off).
constexpr std::uint8_t Attribute(Colour text, Colour background) {
  return static_cast<std::uint8_t>(static_cast<int>(background) * 16 + static_cast<int>(text));
}

/// How a window's frame is drawn; the numbers are the block's. A block may hold any other
/// number: 0 and below draw no frame, 9 and above draw as 9.
enum class Frame : std::uint8_t {
  None = 0,         ///< blanks
  Single = 1,       ///< ┌─┐ │ └─┘
  Double = 2,       ///< ╔═╗ ║ ╚═╝
  DoubleSides = 3,  ///< ╓─╖ ║ ╙─╜
  DoubleTop = 4,    ///< ╒═╕ │ ╘═╛
  Blocks = 5,       ///< █▀█ █ █▄█
  Shaded = 6,       ///< ▒ all round
  Underscores = 7,  ///< _ along the top and the bottom
  MixedLeft = 8,    ///< ╓─┐ ║ │ ╚═╛
  MixedRight = 9,   ///< ┌─╖ │ ║ ╘═╝
};

/// One level's record: the frame and the colour of each part of a menu of that level.
struct Level {
  /// The frame of the level's menus.
  Frame frame = Frame::Single;
  /// The frame, the empty inside and separator lines.
  std::uint8_t window = 0x70;
  /// Kept in the block and edited with the others; the menus do not use it.
  std::uint8_t extra = 0x70;
  /// An item's text.
  std::uint8_t text = 0x70;
  /// An item's hotkey letter.
  std::uint8_t hotkey = 0x74;
  /// The highlight on the current item.
  std::uint8_t bar = 0x1F;
  /// An item that cannot be chosen.
  std::uint8_t disabled = 0x78;

  /// Equal when every field is.
  friend bool operator==(const Level&, const Level&) = default;
};

/// Where windows cast their shadow; the numbers are the block's (any other number casts none).
enum class ShadowPosition : std::uint8_t {
  None = 0,        ///< no shadow
  AboveLeft = 1,   ///< above the window and to its left
  AboveRight = 2,  ///< above and to the right
  BelowLeft = 3,   ///< below and to the left
  BelowRight = 4,  ///< below and to the right
};

/// The shadow every window casts.
struct Shadow {
  /// Its side.
  ShadowPosition position = ShadowPosition::BelowRight;
  /// Columns it sticks out sideways.
  std::uint8_t width = 2;
  /// Its attribute.
  std::uint8_t colour = 0x08;

  /// Equal when every field is.
  friend bool operator==(const Shadow&, const Shadow&) = default;
};

/// A whole look. Look{} is the menu system's default look (Look::Default()): every level framed
/// and readable, the shadow below right.
struct Look {
  /// The menu bar on row 1 (only its text, hotkey and bar colours are drawn).
  Level bar{Frame::Single, 0x70, 0x74, 0x70, 0x74, 0x1F, 0x78};
  /// The bar's pull-downs.
  Level menu1{Frame::Single, 0x1F, 0x1E, 0x1F, 0x1E, 0x70, 0x17};
  /// Menus opened from a pull-down.
  Level menu2{Frame::Double, 0x30, 0x3F, 0x30, 0x34, 0x1F, 0x38};
  /// Menus opened from those.
  Level menu3{Frame::DoubleSides, 0x70, 0x7F, 0x70, 0x74, 0x2F, 0x78};
  /// The fourth level, the deepest.
  Level menu4{Frame::DoubleTop, 0x3F, 0x3E, 0x30, 0x31, 0x1F, 0x38};
  /// Used instead of every other level on a monochrome screen.
  Level monochrome{Frame::Single, 0x70, 0x0F, 0x70, 0x7F, 0x0F, 0x07};
  /// The windows' shadow.
  Shadow shadow{};

  /// The menu system's default look.
  static Look Default() { return Look{}; }

  /// The record of level n: 0 the bar, 1 to 4 the menu levels, 5 the monochrome set; any other
  /// n gives the bar.
  Level& level(int n);
  /// The same, to read.
  const Level& level(int n) const;

  /// The look a 53-byte attribute block holds (its 8-byte marker is not looked at). Every byte
  /// is taken as it is, as the menu system draws with it; nothing when block is not 53 bytes.
  static std::optional<Look> FromBlock(std::string_view block);
  /// The 53-byte block of this look behind marker (its first 8 bytes, padded with blanks).
  std::string ToBlock(std::string_view marker) const;

  /// Equal when every field is.
  friend bool operator==(const Look&, const Look&) = default;
};

/// The look the menu system draws with now, in the run in progress (the program's stored block,
/// or its default look while that block was never configured).
[[nodiscard]] Look CurrentLook();
/// Draws with look from now on: every menu and window opened after the call, and the shadow.
void UseLook(const Look& look);

}  // namespace zeb::app
