#include "zebmenu/ui/working_block.h"

#include <cstdint>
#include <string>
#include <utility>

#include "zebmenu/ui/ui_state.h"

namespace zeb {

void TakeWorkingBlock(std::string_view block) {
  std::string taken(block);
  if (taken.size() < Ui.WorkingBlock.size()) taken += Ui.WorkingBlock.substr(taken.size());
  Ui.WorkingBlock = std::move(taken);
}

void SetWorkingBlockByte(int position, int value) {
  if (position < 1 || position > static_cast<int>(Ui.WorkingBlock.size())) return;
  Ui.WorkingBlock[static_cast<std::size_t>(position - 1)] = static_cast<char>(value);
}

void ApplyShadowBytes() {
  const std::string& block = Ui.WorkingBlock;
  const auto byteAt = [&](std::size_t pos, int& value) {
    if (block.size() >= pos) value = static_cast<std::uint8_t>(block[pos - 1]);
  };
  byteAt(51, Ui.shadowPosition);
  byteAt(52, Ui.shadowWidth);
  byteAt(53, Ui.shadowColour);
}

bool BlockUnconfigured(std::string_view block) {
  return block.size() >= 9 && block[8] == '@';
}

void UseStoredBlock(std::string_view stored, std::string_view defaultBlock) {
  Ui.WorkingBlock = std::string(stored);
  if (BlockUnconfigured(Ui.WorkingBlock)) TakeWorkingBlock(defaultBlock);
  ApplyShadowBytes();
}

}  // namespace zeb
