#include "installer/built_in_block.h"

#include "zebmenu/ui/stored_block.h"

using namespace zeb;

namespace {

// The one place the program's name stands in the executable.
ZEB_ATTRIBUTE_BLOCK(kStoredBlock);

}  // namespace

std::string OwnStoredBlock() {
  return StoredBlock(kStoredBlock);
}
