#include "installer/built_in_block.h"

#include <cstddef>

namespace {

// The one place the program's name is written. The array is volatile so that every byte is
// read from the image at run time: after the installer has patched this executable, the
// next start sees the patched bytes, never a copy the compiler folded into the code.
// 8 bytes of name, 45 attribute bytes "@" (never configured); no terminating zero, so the
// run in the file is exactly the 53 bytes of the block.
__attribute__((used)) volatile const char kStoredBlock[53] = {
    'K', 'A', 'L', 'I', 'D', 'O', 'R', 'O', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@',
    '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@',
    '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@', '@'};

}  // namespace

std::string StoredBlock() {
  std::string block(sizeof kStoredBlock, '\0');
  for (std::size_t i = 0; i < sizeof kStoredBlock; ++i) block[i] = kStoredBlock[i];
  return block;
}
