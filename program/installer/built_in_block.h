// The attribute block this program carries in its own executable.
#pragma once

#include <string>

// This program's own block as it is stored in its executable file right now: "as delivered"
// or whatever the installer last wrote into this file. (StoredBlock reads the block of any
// program on the menu library from its image.)
std::string OwnStoredBlock();
