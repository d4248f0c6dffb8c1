// Finding, reading and rewriting the attribute block inside an executable file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zebmenu/ui/working_block.h"

// Leaves FileStatus: 0 the file opens for reading, 1 the name is empty or blank, 2 it does not
// open (missing, bad path or drive, no permission, or not a regular file). Changes nothing.
void CheckFile(std::string_view name);

// Offset of the first occurrence of marker in the file, or 0 if there is none (an occurrence
// at offset 0 counts as none). Runs CheckFile first and, when its status is not 0, returns
// without touching position.
void FindInFile(std::string_view name, std::string_view marker, std::int32_t& position);

// Up to count bytes from offset position (fewer where the file ends sooner); empty when the
// file does not check out or position is not above 0.
std::string ReadAtPosition(std::string_view name, std::int32_t position, int count);

// Writes data (a block) over the block at offset position; every other byte stays as it was.
// Nothing happens when the file does not check out, position is not above 0, or the file
// does not hold data's marker (its first 8 bytes) at position when it is written: a file
// replaced meanwhile is never written where no block is. A file in use (a running program)
// is replaced by a patched copy. A failure leaves the file as it was, and its number in
// LastError. SaveBlockInto says more, and why.
void WriteAtPosition(std::string_view name, std::int32_t position, std::string_view data);
