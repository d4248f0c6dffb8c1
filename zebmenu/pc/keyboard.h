/// @file
/// The BIOS keyboard buffer: 15 keys of (character code, scan code).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zeb::pc {

/// A key as the BIOS stores it.
struct Key {
  std::uint8_t ch = 0;    ///< The character code, code page 437; 0 for a key without one.
  std::uint8_t scan = 0;  ///< The scan code; 0 for a character the program queued itself.
  bool operator==(const Key&) const = default;  ///< The same character and scan code.
};

/// The BIOS keyboard buffer, first in first out.
class Keyboard {
 public:
  static constexpr int kCapacity = 15;  ///< Keys the buffer holds.

  /// A full buffer drops the key, as the BIOS does; the result tells whether it was taken.
  bool Push(Key key);
  std::optional<Key> Pop();             ///< The oldest key, taken out; nothing when empty.
  int count() const { return count_; }  ///< Keys waiting.
  void Clear() { head_ = count_ = 0; }  ///< Drops every key waiting.

 private:
  std::array<Key, kCapacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace zeb::pc
