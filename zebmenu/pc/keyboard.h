/// @file
/// The BIOS keyboard buffer: 15 keys of (character code, scan code).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zeb::pc {

struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

class Keyboard {
 public:
  static constexpr int kCapacity = 15;

  /// A full buffer drops the key, as the BIOS does; the result tells whether it was taken.
  bool Push(Key key);
  std::optional<Key> Pop();
  int count() const { return count_; }
  void Clear() { head_ = count_ = 0; }

 private:
  std::array<Key, kCapacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace zeb::pc
