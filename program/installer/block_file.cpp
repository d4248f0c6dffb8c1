#include "installer/block_file.h"

#include <algorithm>

#include "installer/open_file.h"
#include "installer/program_file.h"
#include "state/program_state.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

using installer::FirstOccurrence;
using installer::kReadFailed;
using installer::OpenFile;

// Blank names ask for no file; DOS ends a path at its first zero byte, so a name holding one
// names no file of its own.
enum class NameCheck { Blank, Unusable, Usable };

NameCheck CheckName(std::string_view name) {
  if (TrimBoth(name).empty()) return NameCheck::Blank;
  if (name.find('\0') != std::string_view::npos) {
    S.LastError = pc::kErrFileNotFound;
    return NameCheck::Unusable;
  }
  return NameCheck::Usable;
}

SaveResult Failure(SaveKind kind, std::int64_t position = 0) {
  const bool systemSaidNo = kind != SaveKind::NoBlock && kind != SaveKind::NotABlock;
  return SaveResult{kind, position, systemSaidNo ? S.LastError : 0};
}

SaveKind KindOfError(int error) {
  switch (error) {
    case pc::kErrFileNotFound:
    case pc::kErrPathNotFound:
      return SaveKind::NotFound;
    case pc::kErrAccessDenied:
    case pc::kErrWriteProtected:
      return SaveKind::ReadOnly;
    case pc::kErrDiskFull:
      return SaveKind::DiskFull;
    case pc::kErrSizeLimit:
      return SaveKind::SizeLimit;
    case pc::kErrTooManyOpenFiles:
      return SaveKind::NoHandles;
    case pc::kErrLockViolation:
      return SaveKind::Locked;
    case pc::kErrReadFault:
      return SaveKind::Unreadable;
    case pc::kErrDiskChanged:
      return SaveKind::Changed;
    case pc::kErrOtherLinks:
      return SaveKind::OtherLinks;
    default:
      return SaveKind::Failed;
  }
}

bool IsBlock(std::string_view block, std::string_view marker) {
  return !marker.empty() && block.size() >= marker.size() &&
         block.substr(0, marker.size()) == marker;
}

// Where the block is to be: a position asked for (above 0), or the first marker, which a
// search that came first may already have found.
struct Wanted {
  std::int64_t position;
  const FoundMarker* found;
};

// Where the block goes: the marker's offset found now, through this open file, or position
// when its bytes still begin with the marker there; 0 when there is no such place, and
// kReadFailed when the file could not be read to tell.
std::int64_t PlaceOfBlock(OpenFile& file, std::int64_t position, std::string_view marker) {
  if (marker.empty()) return 0;
  if (position <= 0) position = FirstOccurrence(file, marker);
  if (position == kReadFailed) return kReadFailed;
  if (position <= 0) return 0;
  std::string found;
  if (!file.ReadAt(position, static_cast<std::int64_t>(marker.size()), found)) return kReadFailed;
  return found == marker ? position : 0;
}

// The same for what is wanted: an earlier search's offset holds only for the very file it
// searched (not one renamed over it since), unchanged, and only while the marker is there.
std::int64_t PlaceOfBlock(OpenFile& file, const Wanted& wanted, std::string_view marker) {
  if (wanted.position <= 0 && wanted.found != nullptr && wanted.found->position > 0 &&
      !wanted.found->version.empty() && file.Version() == wanted.found->version) {
    const std::int64_t position = PlaceOfBlock(file, wanted.found->position, marker);
    if (position > 0 || position == kReadFailed) return position;
  }
  return PlaceOfBlock(file, wanted.position, marker);
}

// A save where PlaceOfBlock found no place for the block.
SaveResult NoPlace(std::int64_t place) {
  return Failure(place == kReadFailed ? SaveKind::Unreadable : SaveKind::NoBlock);
}

SaveResult WriteInPlace(OpenFile& file, const Wanted& wanted, std::string_view block,
                        std::string_view marker) {
  const std::int64_t position = PlaceOfBlock(file, wanted, marker);
  if (position <= 0) return NoPlace(position);
  if (const SaveKind refusal = ProgramRefusal(file, position, block); refusal != SaveKind::Saved) {
    return Failure(refusal);
  }
  const std::int64_t length = file.Size();
  std::string old;
  if (length < 0 || !file.ReadAt(position, static_cast<std::int64_t>(block.size()), old)) {
    return Failure(KindOfError(S.LastError), position);
  }
  if (file.WriteAt(position, block)) return SaveResult{SaveKind::Saved, position, 0};
  // What went out of the block is taken back, and a block that ran past the end leaves no
  // longer file behind.
  const int error = S.LastError;
  file.WriteAt(position, old);
  if (position + static_cast<std::int64_t>(block.size()) > length) file.Truncate(length);
  S.LastError = error;
  return Failure(KindOfError(error), position);
}

// A running program cannot be opened for writing; a patched copy put in its place reaches its
// next start, while the running one keeps the image it started with. The copy is made from
// the same open file whose marker was just checked.
SaveResult ReplaceRunning(OpenFile& file, std::string_view name, const Wanted& wanted,
                          std::string_view block, std::string_view marker) {
  const std::int64_t position = PlaceOfBlock(file, wanted, marker);
  if (position <= 0) return NoPlace(position);
  if (const SaveKind refusal = ProgramRefusal(file, position, block); refusal != SaveKind::Saved) {
    return Failure(refusal);
  }
  const int result = pc::M().dos.ReplaceWithPatchedCopy(file.handle(), name, position, block);
  if (result == 0) return SaveResult{SaveKind::Saved, position, 0};
  S.LastError = -result;
  const SaveKind kind = KindOfError(-result);
  // Any other refusal of the copy (no room for it in the directory, an attribute it could
  // not keep) leaves the running program as it was.
  return Failure(kind == SaveKind::Failed || kind == SaveKind::ReadOnly ? SaveKind::InUse : kind,
                 position);
}

// Why a file that did not open is not saved into or loaded from: it is not there, it is not
// a file, or what the system said (left in LastError).
SaveKind OpenFailure(std::string_view name) {
  const int error = S.LastError;
  switch (pc::M().dos.KindOf(name)) {
    case pc::FileKind::Missing:
      return SaveKind::NotFound;
    case pc::FileKind::Directory:
    case pc::FileKind::Other:
      return SaveKind::NotAFile;
    case pc::FileKind::Regular:
      break;
  }
  S.LastError = error;
  return KindOfError(error);
}

// A save that waited for the lock while another put a new file in the name's place writes
// into that one; a name replaced this often while waiting counts as changed.
constexpr int kHoldAttempts = 5;

// Opens the file for a save and holds it against every other save: for writing, or for
// reading only when it is a running program (running says so), which gets a patched copy in
// its place. Saved once it is held, else why not, and no file is left open.
SaveKind HoldForSave(std::string_view name, std::optional<OpenFile>& file, bool& running) {
  for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
    // Opened without create: a file that vanished since the check is not made anew.
    file.emplace(name, pc::FileAccess::ReadWrite);
    running = !file->ok() && S.LastError == pc::kErrSharingViolation;
    if (running) file.emplace(name, pc::FileAccess::Read);
    if (!file->ok()) {
      file.reset();
      return OpenFailure(name);
    }
    const int held = pc::M().dos.LockForSave(file->handle(), name);
    if (held == 0) return SaveKind::Saved;
    file.reset();
    S.LastError = -held;
    if (held != -pc::kErrDiskChanged) return KindOfError(-held);
  }
  return SaveKind::Changed;
}

SaveResult SaveThrough(OpenFile& file, bool running, std::string_view name, const Wanted& wanted,
                       std::string_view block, std::string_view marker) {
  return running ? ReplaceRunning(file, name, wanted, block, marker)
                 : WriteInPlace(file, wanted, block, marker);
}

SaveResult Save(std::string_view name, const Wanted& wanted, std::string_view block,
                std::string_view marker) {
  switch (CheckName(name)) {
    case NameCheck::Blank:
      return SaveResult{};
    case NameCheck::Unusable:
      return Failure(SaveKind::NotFound);
    case NameCheck::Usable:
      break;
  }
  if (!IsBlock(block, marker)) return Failure(SaveKind::NotABlock);
  std::optional<OpenFile> file;
  bool running = false;
  const SaveKind held = HoldForSave(name, file, running);
  if (held != SaveKind::Saved) return Failure(held);
  return SaveThrough(*file, running, name, wanted, block, marker);
}

LoadResult Unreadable() {
  LoadResult result;
  result.kind = LoadKind::Unreadable;
  result.error = S.LastError;
  return result;
}

// The block through file, open for reading.
LoadResult ReadBlock(OpenFile& file, const FoundMarker* found, std::string_view marker) {
  LoadResult result;
  result.kind = LoadKind::NoBlock;
  const std::int64_t position = PlaceOfBlock(file, Wanted{0, found}, marker);
  if (position == kReadFailed) return Unreadable();
  if (position <= 0) return result;
  if (!file.ReadAt(position, kBlockSize, result.block)) return Unreadable();
  if (result.block.substr(0, marker.size()) != marker) {
    result.block.clear();
    return result;
  }
  result.kind = LoadKind::Loaded;
  result.position = position;
  return result;
}

}  // namespace

LoadResult LoadBlockFrom(std::string_view dosPath, std::string_view marker,
                         const FoundMarker* found) {
  LoadResult result;
  switch (CheckName(dosPath)) {
    case NameCheck::Blank:
      return result;
    case NameCheck::Unusable:
      result.kind = LoadKind::NotFound;
      return result;
    case NameCheck::Usable:
      break;
  }
  OpenFile file(dosPath, pc::FileAccess::Read);
  if (file.ok()) return ReadBlock(file, found, marker);
  switch (OpenFailure(dosPath)) {
    case SaveKind::NotFound:
      result.kind = LoadKind::NotFound;
      return result;
    case SaveKind::NotAFile:
      result.kind = LoadKind::NotAFile;
      return result;
    default:
      return Unreadable();
  }
}

SaveResult SaveBlockInto(std::string_view dosPath, std::string_view block, std::string_view marker,
                         const FoundMarker* found) {
  return Save(dosPath, Wanted{0, found}, block, marker);
}

SaveResult SaveBlockAt(std::string_view dosPath, std::int64_t position, std::string_view block) {
  if (position <= 0) return SaveResult{SaveKind::NoBlock, 0, 0};
  const std::size_t markerLength = std::min<std::size_t>(block.size(), kMarkerLength);
  return Save(dosPath, Wanted{position, nullptr}, block, block.substr(0, markerLength));
}

BlockUpdate::BlockUpdate(std::string_view dosPath, std::string_view marker)
    : name_(dosPath), marker_(marker) {
  switch (CheckName(name_)) {
    case NameCheck::Blank:
      return;
    case NameCheck::Unusable:
      loaded_.kind = LoadKind::NotFound;
      refused_ = Failure(SaveKind::NotFound);
      return;
    case NameCheck::Usable:
      break;
  }
  const SaveKind held = HoldForSave(name_, file_, running_);
  if (held != SaveKind::Saved) {
    // A file that may not be saved into is still read, so that a load's failure (no block
    // in it) comes first, as it would without the save.
    refused_ = Failure(held);
    loaded_ = LoadBlockFrom(name_, marker_);
    return;
  }
  loaded_ = ReadBlock(*file_, nullptr, marker_);
  if (loaded_.kind == LoadKind::Loaded) return;
  refused_ =
      Failure(loaded_.kind == LoadKind::Unreadable ? SaveKind::Unreadable : SaveKind::NoBlock);
  file_.reset();
}

SaveResult BlockUpdate::Save(std::string_view block) {
  if (!file_) return refused_;
  if (!IsBlock(block, marker_)) return Failure(SaveKind::NotABlock);
  const SaveResult saved =
      SaveThrough(*file_, running_, name_, Wanted{loaded_.position, nullptr}, block, marker_);
  file_.reset();
  return saved;
}

std::string SaveFailureReason(SaveKind kind) {
  // Code page 437: 0x81 "ü", 0x84 "ä", 0x94 "ö", 0xE1 "ß".
  switch (kind) {
    case SaveKind::Saved:
    case SaveKind::NoName:
      return {};
    case SaveKind::NotFound:
      return "ist nicht mehr da.";
    case SaveKind::NotAFile:
      return "ist keine Datei mehr.";
    case SaveKind::NoBlock:
      return "hat keine Men\x81"
             "attributliste.";
    case SaveKind::NotABlock:
      return "bek\x84me keinen g\x81ltigen Block.";
    case SaveKind::ReadOnly:
      return "ist schreibgesch\x81tzt.";
    case SaveKind::DiskFull:
      return "liegt auf vollem Datentr\x84ger.";
    case SaveKind::Changed:
      return "wurde inzwischen ersetzt.";
    case SaveKind::InUse:
      return "l\x84uft und ist nicht ersetzbar.";
    case SaveKind::OtherLinks:
      return "l\x84uft und hat weitere Links.";
    case SaveKind::SizeLimit:
      return "st\x94\xe1t an die Gr\x94\xe1"
             "engrenze.";
    case SaveKind::NoHandles:
      return "bekam kein Datei-Handle mehr.";
    case SaveKind::Locked:
      return "wird gerade anderswo ge\x84ndert.";
    case SaveKind::Unreadable:
      return "lie\xe1 sich nicht lesen.";
    case SaveKind::Failed:
      break;
  }
  return "lie\xe1 sich nicht schreiben.";
}
