// Frames in the ten styles, with the toolkit's own shadow.
#include <array>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace {

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
};

// Code page 437 line drawing, by style 0 .. 9.
constexpr std::array<FrameChars, 10> kStyles{{
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},  // single
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA},  // double
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA, 0xBA},  // double sides
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3},  // double top and bottom
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC, 0xDB, 0xDB},  // blocks
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // shaded
    {'_', '_', '_', '_', '_', '_', ' ', ' '},          // underscores
    {0xD6, 0xBF, 0xC8, 0xBE, 0xC4, 0xCD, 0xBA, 0xB3},  // mixed, double left
    {0xDA, 0xB7, 0xD4, 0xBC, 0xC4, 0xCD, 0xB3, 0xBA},  // mixed, double right
}};

const FrameChars& StyleChars(int style) {
  if (style <= 0) return kStyles[0];
  if (style >= 9) return kStyles[9];
  return kStyles[static_cast<std::size_t>(style)];
}

// The character of a frame cell; 0 for the inside. A frame one row high is all top line,
// one column wide all left side.
std::uint8_t FrameCharAt(const FrameChars& f, std::int64_t r, std::int64_t c, std::int64_t top,
                         std::int64_t left, std::int64_t bottom, std::int64_t right) {
  if (r == top) return c == left ? f.topLeft : c == right ? f.topRight : f.top;
  if (r == bottom) return c == left ? f.bottomLeft : c == right ? f.bottomRight : f.bottom;
  if (c == left) return f.left;
  if (c == right) return f.right;
  return 0;
}

// Two columns beside the frame from one row down, and the row under it shifted the same two
// columns to that side; colour only.
void DrawShadow(std::int64_t row, std::int64_t col, std::int64_t height, std::int64_t width,
                int side) {
  constexpr int kWidth = 2;
  constexpr int kColour = 7;
  const std::int64_t stripCol = side == 1 ? col - kWidth : col + width;
  const std::int64_t bottomCol = side == 1 ? col - kWidth : col + kWidth;
  const auto colour = [](toolkit::Clip clip) {
    pc::Video& video = pc::M().video;
    for (int r = clip.top; r <= clip.bottom; ++r) {
      for (int c = clip.left; c <= clip.right; ++c) video.PutAttr(r, c, kColour);
    }
  };
  colour(toolkit::ClipToBuffer(row + 1, stripCol, height - 1, kWidth));
  colour(toolkit::ClipToBuffer(row + height, bottomCol, 1, width));
}

}  // namespace

void DrawFrame(int row, int col, int height, int width, int attr, int style, int shadow,
               int clear) {
  if (height <= 0 || width <= 0) return;
  pc::Video& video = pc::M().video;
  if (attr == 0) {
    attr = video.At(row < 1 ? -1 : row - 1, col < 1 ? -1 : col - 1).attr;
  }
  const auto colour = static_cast<std::uint8_t>(attr);
  const FrameChars& chars = StyleChars(style);
  const std::int64_t top = static_cast<std::int64_t>(row) - 1;
  const std::int64_t left = static_cast<std::int64_t>(col) - 1;
  const std::int64_t bottom = top + height - 1;
  const std::int64_t right = left + width - 1;
  const toolkit::Clip clip = toolkit::ClipToBuffer(row, col, height, width);
  for (int r = clip.top; r <= clip.bottom; ++r) {
    for (int c = clip.left; c <= clip.right; ++c) {
      const std::uint8_t ch = FrameCharAt(chars, r, c, top, left, bottom, right);
      if (ch != 0) {
        video.Put(r, c, pc::Cell{ch, colour});
      } else if (clear != 0) {
        video.Put(r, c, pc::Cell{' ', colour});
      }
    }
  }
  if (shadow == 1 || shadow == 2) DrawShadow(row, col, height, width, shadow);
}

}  // namespace zeb
