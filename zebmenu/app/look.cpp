#include "zebmenu/app/look.h"

#include <array>

#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/working_block.h"

namespace zeb::app {
namespace {

constexpr int kLevels = 6;
constexpr int kRecordSize = 7;
constexpr std::size_t kShadowAt = kMarkerLength + kLevels * kRecordSize;  // from 0

std::uint8_t ByteAt(std::string_view block, std::size_t at) {
  return static_cast<std::uint8_t>(block[at]);
}

}  // namespace

Level& Look::level(int n) {
  return const_cast<Level&>(static_cast<const Look&>(*this).level(n));
}

const Level& Look::level(int n) const {
  switch (n) {
    case 1:
      return menu1;
    case 2:
      return menu2;
    case 3:
      return menu3;
    case 4:
      return menu4;
    case 5:
      return monochrome;
    default:
      return bar;
  }
}

std::optional<Look> Look::FromBlock(std::string_view block) {
  if (block.size() != static_cast<std::size_t>(kBlockSize)) return std::nullopt;
  Look look;
  for (int n = 0; n < kLevels; ++n) {
    const std::size_t at = kMarkerLength + static_cast<std::size_t>(n * kRecordSize);
    Level& level = look.level(n);
    level.frame = static_cast<Frame>(ByteAt(block, at));
    level.window = ByteAt(block, at + 1);
    level.extra = ByteAt(block, at + 2);
    level.text = ByteAt(block, at + 3);
    level.hotkey = ByteAt(block, at + 4);
    level.bar = ByteAt(block, at + 5);
    level.disabled = ByteAt(block, at + 6);
  }
  look.shadow.position = static_cast<ShadowPosition>(ByteAt(block, kShadowAt));
  look.shadow.width = ByteAt(block, kShadowAt + 1);
  look.shadow.colour = ByteAt(block, kShadowAt + 2);
  return look;
}

std::string Look::ToBlock(std::string_view marker) const {
  std::string block(marker.substr(0, kMarkerLength));
  block.resize(kMarkerLength, ' ');
  for (int n = 0; n < kLevels; ++n) {
    const Level& l = level(n);
    for (const std::uint8_t byte :
         std::array<std::uint8_t, kRecordSize>{static_cast<std::uint8_t>(l.frame), l.window,
                                               l.extra, l.text, l.hotkey, l.bar, l.disabled}) {
      block += static_cast<char>(byte);
    }
  }
  block += static_cast<char>(shadow.position);
  block += static_cast<char>(shadow.width);
  block += static_cast<char>(shadow.colour);
  return block;
}

Look CurrentLook() {
  RequireRun("zeb::app::CurrentLook");
  // A working block cut short keeps, for the fields it lacks, the default's values.
  std::string block = Ui.WorkingBlock;
  if (block.size() < static_cast<std::size_t>(kBlockSize)) {
    block += Look::Default().ToBlock(block).substr(block.size());
  }
  return *Look::FromBlock(std::string_view(block).substr(0, kBlockSize));
}

void UseLook(const Look& look) {
  RequireRun("zeb::app::UseLook");
  TakeWorkingBlock(look.ToBlock(Ui.WorkingBlock));
  ApplyShadowBytes();
}

}  // namespace zeb::app
