/// @file
/// The attribute block as a program carries it in its executable. KALIDORO finds it there by
/// its marker and rewrites it in place, so it must be one run of 53 bytes in the file, and the
/// first occurrence of the marker: the marker is never written anywhere else.
///
///   ZEB_ATTRIBUTE_BLOCK(kMyBlock);          // at namespace scope, once in the program
///   UseStoredBlock(StoredBlock(kMyBlock), defaultBlock);
#pragma once

#include <cstddef>
#include <string>

#include "zebmenu/ui/working_block.h"

namespace zeb {

/// The 53 bytes of a block as they stand in the executable.
struct StoredBlockImage {
  char bytes[kBlockSize];  ///< The marker, then the levels and the shadow.
};

/// The marker and 45 "@": a block never configured. Evaluated by the compiler only, so that no
/// copy of the marker is left in the executable beside the block itself.
consteval StoredBlockImage UnconfiguredBlock() {
  StoredBlockImage image{};
  for (int i = 0; i < kBlockSize; ++i) image.bytes[i] = i < kMarkerLength ? kBlockMarker[i] : '@';
  return image;
}

/// The block's bytes as they stand in the executable image now. Read through volatile, so
/// that a start after the block was patched sees the patched bytes, never a copy the compiler
/// folded into the code.
inline std::string StoredBlock(const volatile StoredBlockImage& image) {
  std::string block(kBlockSize, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = image.bytes[i];
  return block;
}

/// Defines a program's block, a StoredBlockImage called name never configured: once, at
/// namespace scope. Kept by the linker even though only read through volatile.
#define ZEB_ATTRIBUTE_BLOCK(name) \
  __attribute__((used)) volatile const ::zeb::StoredBlockImage name = ::zeb::UnconfiguredBlock()

}  // namespace zeb
