/*
 * Decides whether a block may be written over the one in an open file. ProgramRefusal judges the
 * file first, then the new block. Both blocks must pass SoundBlockLayout, so a program keeps a
 * block that the same check accepts next time.
 */
#include "installer/program_file.h"

#include <algorithm>
#include <string>

#include "zebmenu/ui/working_block.h"

using zeb::kBlockSize;
using zeb::kMarkerLength;

namespace {

constexpr std::size_t kLevels = 6;
constexpr std::size_t kRecordSize = 7;
constexpr std::size_t kShadowPosition = kMarkerLength + kLevels * kRecordSize;
constexpr unsigned kFrameStyles = 10;
constexpr unsigned kShadowPositions = 5;

// A byte past the end passes, so a cut-off block is judged by what it has.
bool Below(std::string_view block, std::size_t at, unsigned limit) {
  return at >= block.size() || static_cast<unsigned char>(block[at]) < limit;
}

}  // namespace

bool SoundBlockLayout(std::string_view block) {
  // The min keeps substr from throwing on a block shorter than the marker.
  const std::string_view settings =
      block.substr(std::min(block.size(), static_cast<std::size_t>(kMarkerLength)));
  // "@" is 64 and would fail both limits below, so this test comes first; empty settings pass here
  // too.
  if (std::all_of(settings.begin(), settings.end(), [](char c) { return c == '@'; })) return true;
  for (std::size_t level = 0; level < kLevels; ++level) {
    if (!Below(block, kMarkerLength + level * kRecordSize, kFrameStyles)) return false;
  }
  return Below(block, kShadowPosition, kShadowPositions);
}

bool ProgramWithBlockAt(installer::OpenFile& file, std::int64_t position) {
  std::string head;
  if (!file.ReadAt(0, 4, head)) return false;
  if (head !=
          "\x7f"
          "ELF" &&
      !head.starts_with("MZ")) {
    return false;
  }
  std::string block;
  return position > 0 && file.ReadAt(position, kBlockSize, block) && SoundBlockLayout(block);
}

SaveKind ProgramRefusal(installer::OpenFile& file, std::int64_t position, std::string_view block) {
  // With both at fault, the answer is NoBlock.
  if (!ProgramWithBlockAt(file, position)) return SaveKind::NoBlock;
  return SoundBlockLayout(block) ? SaveKind::Saved : SaveKind::NotABlock;
}
