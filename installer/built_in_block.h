// The attribute block this program carries in its own executable.
#pragma once

#include <string>

// The block as it is stored in the executable file right now: "as delivered" or whatever the
// installer last wrote into this file.
std::string StoredBlock();
