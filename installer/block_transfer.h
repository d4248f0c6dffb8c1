// One program's attribute block read or written whole, as the load and save commands do it,
// with the outcome told: for commands that report to the user instead of a box.
#pragma once

#include <string>
#include <string_view>

enum class Transfer { Done, NotFound, NoBlock, Failed };

struct BlockRead {
  Transfer outcome = Transfer::NotFound;
  std::string block;  // from the marker on, 53 bytes unless the file ends sooner
};

// Finds the block behind this program's marker in file and reads it.
BlockRead ReadProgramBlock(std::string_view file);

// Finds the block anew and writes block over it, a running program replaced by a patched
// copy. Failed leaves in LastError why (0 when the bytes just did not read back as written).
Transfer WriteProgramBlock(std::string_view file, std::string_view block);
