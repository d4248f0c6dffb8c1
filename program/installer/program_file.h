// What a save may write into: a program, not any file that merely holds the marker (a
// document that names this program, the data file with its default block).
#pragma once

#include <cstdint>
#include <string_view>

#include "installer/block_file.h"
#include "installer/open_file.h"

// Whether block (from the marker on, 53 bytes or fewer where a file ends) is laid out as a
// program carries it: never configured (every setting "@"), or a frame style from 0 to 9 at
// the head of each of the six level records and a shadow position from 0 to 4. Only the
// bytes there are judged.
bool SoundBlockLayout(std::string_view block);

// Whether the open file begins as an executable does (ELF, or DOS "MZ") and holds a block of
// sound layout at position.
bool ProgramWithBlockAt(installer::OpenFile& file, std::int64_t position);

// Whether block may be written over the one at position in the open file: NoBlock where the
// file is no program with a block there, NotABlock where block is not of sound layout (the
// program would be no target any more), else Saved.
SaveKind ProgramRefusal(installer::OpenFile& file, std::int64_t position, std::string_view block);
