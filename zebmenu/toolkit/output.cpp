// Text and colour straight into video memory, clipped to its 50 x 80 cells.
#include <algorithm>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace toolkit {

Clip ClipToBuffer(std::int64_t row, std::int64_t col, std::int64_t height, std::int64_t width) {
  Clip clip;
  if (height <= 0 || width <= 0) return clip;
  // Bounds are clamped to just outside the buffer, so an empty cut stays empty as an int.
  const auto bound = [](std::int64_t v, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -1, size));
  };
  clip.top = bound(std::max<std::int64_t>(row, 1) - 1, pc::Video::kRows);
  clip.left = bound(std::max<std::int64_t>(col, 1) - 1, pc::Video::kCols);
  clip.bottom =
      bound(std::min<std::int64_t>(row + height - 1, pc::Video::kRows) - 1, pc::Video::kRows);
  clip.right =
      bound(std::min<std::int64_t>(col + width - 1, pc::Video::kCols) - 1, pc::Video::kCols);
  return clip;
}

}  // namespace toolkit

namespace {

// Calls put(row0, col0, byte) for the characters of text that land in video memory.
template <typename Put>
void ForEachVisible(int row, int col, std::string_view text, Put put) {
  const toolkit::Clip clip =
      toolkit::ClipToBuffer(row, col, 1, static_cast<std::int64_t>(text.size()));
  for (int c = clip.left; c <= clip.right && !clip.empty(); ++c) {
    const std::int64_t index = static_cast<std::int64_t>(c) + 1 - col;
    put(clip.top, c, static_cast<std::uint8_t>(text[static_cast<std::size_t>(index)]));
  }
}

// Video scroll coordinates, 0-based, kept small enough that nothing overflows.
int ZeroBased(int v) {
  return std::clamp(v, -1, pc::Video::kRows + pc::Video::kCols) - 1;
}

}  // namespace

void PrintAt(int row, int col, std::string_view text, int attr) {
  pc::Video& video = pc::M().video;
  const auto colour = static_cast<std::uint8_t>(attr);
  ForEachVisible(row, col, text, [&](int r, int c, std::uint8_t ch) {
    video.Put(r, c, pc::Cell{ch, colour});
  });
}

void PrintCharsAt(int row, int col, std::string_view text) {
  pc::Video& video = pc::M().video;
  ForEachVisible(row, col, text, [&](int r, int c, std::uint8_t ch) { video.PutChar(r, c, ch); });
}

// Cells outside video memory read as blanks; at most one screen width is read.
std::string ScreenText(int row, int col, int count) {
  const pc::Video& video = pc::M().video;
  const int n = std::clamp(count, 0, pc::Video::kCols);
  const toolkit::Clip clip = toolkit::ClipToBuffer(row, col, 1, n);
  std::string out(static_cast<std::size_t>(n), ' ');
  for (int c = clip.left; c <= clip.right && !clip.empty(); ++c) {
    out[static_cast<std::size_t>(static_cast<std::int64_t>(c) + 1 - col)] =
        static_cast<char>(video.At(clip.top, c).ch);
  }
  return out;
}

void FillBox(int row, int col, int height, int width, int ch, int attr) {
  pc::Video& video = pc::M().video;
  const toolkit::Clip clip = toolkit::ClipToBuffer(row, col, height, width);
  const pc::Cell cell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
  for (int r = clip.top; r <= clip.bottom; ++r) {
    for (int c = clip.left; c <= clip.right; ++c) video.Put(r, c, cell);
  }
}

void ColorBox(int row, int col, int height, int width, int attr) {
  pc::Video& video = pc::M().video;
  const toolkit::Clip clip = toolkit::ClipToBuffer(row, col, height, width);
  for (int r = clip.top; r <= clip.bottom; ++r) {
    for (int c = clip.left; c <= clip.right; ++c) {
      video.PutAttr(r, c, static_cast<std::uint8_t>(attr));
    }
  }
}

void ScrollUp(int top, int left, int bottom, int right, int lines, int attr) {
  pc::M().video.ScrollUp(ZeroBased(top), ZeroBased(left), ZeroBased(bottom), ZeroBased(right),
                         lines, static_cast<std::uint8_t>(attr));
}

void ScrollDown(int top, int left, int bottom, int right, int lines, int attr) {
  pc::M().video.ScrollDown(ZeroBased(top), ZeroBased(left), ZeroBased(bottom), ZeroBased(right),
                           lines, static_cast<std::uint8_t>(attr));
}

}  // namespace zeb
