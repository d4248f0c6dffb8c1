// The check that comes before a load or a save in the target menu, and that load or save
// through what the check found: a large program file is read in full once, not twice.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "installer/block_file.h"

class CheckedTarget {
 public:
  // Checks the file as CheckFile does, leaving FileStatus as it does, and searches it for
  // marker as FindInFile does.
  CheckedTarget(std::string_view dosPath, std::string_view marker);

  // The first marker's offset, 0 for none (and for one at the very start).
  std::int64_t position() const { return found_.position; }
  // Whether the search stopped at a read that failed: not a file without a block.
  bool readFailed() const { return readFailed_; }
  // Whether the file is a program whose block there a save may write (see
  // ProgramWithBlockAt); a load takes a block from any file.
  bool program() const { return program_; }

  // LoadBlockFrom and SaveBlockInto, told what the check found: while the name still leads
  // to the file checked, unchanged, the block is taken from where it was found or written
  // there without another search (and only where the marker stands at that moment).
  LoadResult Load() const;
  SaveResult Save(std::string_view block) const;

 private:
  const FoundMarker* Found() const { return found_.position > 0 ? &found_ : nullptr; }

  std::string path_;
  std::string marker_;
  FoundMarker found_;
  bool readFailed_ = false;
  bool program_ = false;
};
