// What the program relies on in its data file, checked before the file is built.
#pragma once

#include "tools/zebgen/zeb_source.h"

namespace zebgen {

// Throws ZebError, naming the field and line, at the first thing the program could not
// live with: entry counts, menu and bar grammar, key names, the default block, the title.
void CheckZebSource(const ZebSource& source);

}  // namespace zebgen
