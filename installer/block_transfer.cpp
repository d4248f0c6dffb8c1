/*
 * Looks up the program's marker in a file first, then reads or writes the block at the offset
 * found, and turns the status left in the shared state S into one outcome.
 */
#include "installer/block_transfer.h"

#include <cstdint>

#include "installer/attribute_block.h"
#include "state/program_state.h"
#include "ui/working_block.h"

namespace {

// The marker's offset, or why there is none.
Transfer Find(std::string_view file, std::int32_t& position) {
  position = 0;
  FindInFile(file, S.ProgramName, position);
  if (S.FileStatus != 0) return Transfer::NotFound;
  // Offset 0 counts as no block, so a marker at the very start of the file gives NoBlock too.
  return position > 0 ? Transfer::Done : Transfer::NoBlock;
}

}  // namespace

BlockRead ReadProgramBlock(std::string_view file) {
  BlockRead read;
  std::int32_t position = 0;
  read.outcome = Find(file, position);
  if (read.outcome != Transfer::Done) return read;
  // Cleared after the search, so that a number standing there afterwards does not come from the
  // search.
  S.LastError = 0;
  read.block = ReadAtPosition(file, position, kBlockSize);
  if (read.block.empty()) read.outcome = Transfer::Failed;
  return read;
}

Transfer WriteProgramBlock(std::string_view file, std::string_view block) {
  std::int32_t position = 0;
  const Transfer found = Find(file, position);
  if (found != Transfer::Done) return found;
  S.LastError = 0;
  WriteAtPosition(file, position, block);
  if (S.LastError != 0) return Transfer::Failed;
  // Not every failure of the save leaves its number; what the file holds afterwards tells.
  return ReadAtPosition(file, position, static_cast<int>(block.size())) == block ? Transfer::Done
                                                                                 : Transfer::Failed;
}
