// Copies of screen rectangles and putting them back.
//
// A copy is a header of ten bytes - the offset of the copied part from the origin asked for
// (rows, then columns, four bytes each, least significant first), its height and its width
// (one byte each) - followed by character and colour of every cell, row by row. Only what
// lies in video memory is copied, so the offset says where that part sits when it comes back.
#include <algorithm>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace {

constexpr std::size_t kHeaderSize = 10;

void PutNumber(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetNumber(std::string_view in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
  }
  return value;
}

}  // namespace

std::string SaveScreen(int row, int col, int height, int width) {
  const toolkit::Clip clip = toolkit::ClipToBuffer(row, col, height, width);
  if (clip.empty()) return {};
  const pc::Video& video = pc::M().video;
  const int rows = clip.bottom - clip.top + 1;
  const int cols = clip.right - clip.left + 1;
  std::string out;
  out.reserve(kHeaderSize + 2 * static_cast<std::size_t>(rows * cols));
  PutNumber(out, static_cast<std::uint32_t>(clip.top + 1 - static_cast<std::int64_t>(row)));
  PutNumber(out, static_cast<std::uint32_t>(clip.left + 1 - static_cast<std::int64_t>(col)));
  out += static_cast<char>(rows);
  out += static_cast<char>(cols);
  for (int r = clip.top; r <= clip.bottom; ++r) {
    for (int c = clip.left; c <= clip.right; ++c) {
      const pc::Cell cell = video.At(r, c);
      out += static_cast<char>(cell.ch);
      out += static_cast<char>(cell.attr);
    }
  }
  return out;
}

// A copy that is short or does not look like one puts back only the whole cells it holds.
void RestoreScreen(int row, int col, std::string_view saved) {
  if (saved.size() < kHeaderSize) return;
  const int rows = static_cast<std::uint8_t>(saved[8]);
  const int cols = static_cast<std::uint8_t>(saved[9]);
  if (rows > pc::Video::kRows || cols > pc::Video::kCols || cols == 0) return;
  const std::int64_t top = static_cast<std::int64_t>(row) + GetNumber(saved, 0) - 1;
  const std::int64_t left = static_cast<std::int64_t>(col) + GetNumber(saved, 4) - 1;
  const std::size_t cells = std::min<std::size_t>(static_cast<std::size_t>(rows * cols),
                                                  (saved.size() - kHeaderSize) / 2);
  pc::Video& video = pc::M().video;
  for (std::size_t i = 0; i < cells; ++i) {
    const std::int64_t r = top + static_cast<std::int64_t>(i) / cols;
    const std::int64_t c = left + static_cast<std::int64_t>(i) % cols;
    if (r < 0 || r >= pc::Video::kRows || c < 0 || c >= pc::Video::kCols) continue;
    const std::size_t at = kHeaderSize + 2 * i;
    video.Put(
        static_cast<int>(r), static_cast<int>(c),
        pc::Cell{static_cast<std::uint8_t>(saved[at]), static_cast<std::uint8_t>(saved[at + 1])});
  }
}

}  // namespace zeb
