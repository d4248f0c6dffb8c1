// The program's identity, taken from its own block.
#pragma once

#include <string>
#include <string_view>

// The identification line of the program whose name is the block's marker.
std::string IdentificationLine(std::string_view name);

// ProgramName from the first eight bytes of the working block, and the identification line
// built from it.
void SetIdentityFromBlock();
