// Prints the attribute block this executable finds in its own image, as hexadecimal bytes,
// so that a patched copy of the executable shows whether the patch reached the running code.
#include <cstdio>

#include "installer/built_in_block.h"

int main() {
  for (const char c : OwnStoredBlock()) std::printf("%02x", static_cast<unsigned char>(c));
  std::printf("\n");
  return 0;
}
