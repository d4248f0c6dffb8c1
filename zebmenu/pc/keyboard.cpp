/*
 * A ring buffer: Push fills the slot count_ places past head_, Pop takes from head_, both wrapping
 * at kCapacity.
 */
#include "zebmenu/pc/keyboard.h"

namespace zeb::pc {

bool Keyboard::Push(Key key) {
  if (count_ == kCapacity) return false;
  // With head_ 13 and count_ 4, the key goes to slot 2.
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<Key> Keyboard::Pop() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace zeb::pc
