// Loading the attribute block from a program file and saving it into one: each through one
// open file, so that a file replaced meanwhile is never written at the old file's offset.
// Both are whole operations, for the full-screen program and for a command line alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "installer/open_file.h"
#include "zebmenu/ui/working_block.h"

// The marker the program's own block and every target's block begins with.
using zeb::kBlockMarker;

// What a search that came first found: the marker's offset in the file it read, and that
// file's version (see FileSystem::Version). A load or save given it reads the file again in
// full only when the name leads to another file by then, or to one changed since.
struct FoundMarker {
  std::string version;
  std::int64_t position = 0;
};

enum class LoadKind {
  Loaded,
  NoName,      // empty or blank: no file is asked for
  NotFound,    // no file of that name
  NotAFile,    // a directory or a device
  Unreadable,  // the file is there but refused reading, or a read of it failed
  NoBlock,     // no marker in it, or not at the found place any more when it was read
};

struct LoadResult {
  LoadKind kind = LoadKind::NoName;
  std::string block;          // Loaded: from the marker on, 53 bytes or up to the file's end
  std::int64_t position = 0;  // Loaded: the marker's offset
  int error = 0;              // Unreadable: the DOS error number that says why
};

// The first block in the file: the marker is searched and the block read through one open
// file, and what was read must begin with the marker, else there is no block.
LoadResult LoadBlockFrom(std::string_view dosPath, std::string_view marker = kBlockMarker,
                         const FoundMarker* found = nullptr);

enum class SaveKind {
  Saved,
  NoName,      // empty or blank: no file is asked for, nothing to report
  NotFound,    // the file is not there (any more)
  NotAFile,    // a directory or a device now
  NoBlock,     // no marker in the file, or not at the place asked for
  NotABlock,   // what was to be written does not begin with the marker
  ReadOnly,    // the file or its file system may not be written
  DiskFull,    // no room for the bytes (a block at the very end, or a copy)
  Changed,     // the file was replaced by another one while it was being saved into
  InUse,       // a running program whose file may not be replaced (no copy can be put there)
  OtherLinks,  // a running program with further names, which a replacement would split off
  SizeLimit,   // the bytes lie beyond the file size limit the program runs under
  NoHandles,   // the program has as many files open as it may
  Locked,      // another program's save held the file for longer than a save takes
  Unreadable,  // a read of the file failed while the block was looked for
  Failed,      // any other refusal of the system
};

struct SaveResult {
  SaveKind kind = SaveKind::NoName;
  std::int64_t position = 0;  // where the block is, once found
  int error = 0;              // the DOS error number behind a failure, 0 for none
};

// Writes block over the first block in the file. Search and write go through one open file,
// and only where the marker stands at that moment; block must begin with marker. A program
// that is running gets a patched copy in its place (see FileSystem::ReplaceWithPatchedCopy).
// Whatever fails leaves the file as it was: its bytes, its length, nothing beside it. The
// failure's DOS error number is also left in LastError.
SaveResult SaveBlockInto(std::string_view dosPath, std::string_view block,
                         std::string_view marker = kBlockMarker,
                         const FoundMarker* found = nullptr);

// The same over the block at position (above 0), whose first bytes must equal block's first
// marker-length bytes: the write of a block found earlier.
SaveResult SaveBlockAt(std::string_view dosPath, std::int64_t position, std::string_view block);

// A change of a program's block made from that very block: the file is read once, and held
// against every other save (see FileSystem::LockForSave) from that read until the change is
// written or the update ends, so that no save made meanwhile is lost.
class BlockUpdate {
 public:
  explicit BlockUpdate(std::string_view dosPath, std::string_view marker = kBlockMarker);
  BlockUpdate(const BlockUpdate&) = delete;
  BlockUpdate& operator=(const BlockUpdate&) = delete;

  // The block as LoadBlockFrom gives it; a failure that only a save meets (the file may not
  // be written, say) shows in Save.
  const LoadResult& loaded() const { return loaded_; }

  // Writes block (it must begin with the marker) where the block was read, as SaveBlockInto
  // does, and lets the file go. Once only.
  SaveResult Save(std::string_view block);

 private:
  std::string name_;
  std::string marker_;
  std::optional<installer::OpenFile> file_;  // held for the save until it is made
  bool running_ = false;  // open for reading only: a running program gets a patched copy
  LoadResult loaded_;
  SaveResult refused_;  // why the file could not be held for a save
};

// Why a save failed, in plain German words (code page 437) after the file's name, e.g.
// "ist schreibgeschützt."; at most 30 characters; empty for Saved and NoName.
std::string SaveFailureReason(SaveKind kind);
