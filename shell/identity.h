// The program's identity, taken from its own block.
#pragma once

// ProgramName from the first eight bytes of the working block, and the identification line
// built from it.
void SetIdentityFromBlock();
