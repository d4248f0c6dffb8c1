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
    case pc::kErrDiskChanged:
      return SaveKind::Changed;
    case pc::kErrOtherLinks:
      return SaveKind::OtherLinks;
    default:
      return SaveKind::Failed;
  }
}

// Where the block is to be: a position asked for (above 0), or the first marker, which a
// search that came first may already have found.
struct Wanted {
  std::int64_t position;
  const FoundMarker* found;
};

// Where the block goes: the marker's offset found now, through this open file, or position
// when its bytes still begin with the marker there; 0 when there is no such place.
std::int64_t PlaceOfBlock(OpenFile& file, std::int64_t position, std::string_view marker) {
  if (marker.empty()) return 0;
  if (position <= 0) position = FirstOccurrence(file, marker);
  if (position <= 0) return 0;
  std::string found;
  if (!file.ReadAt(position, static_cast<std::int64_t>(marker.size()), found)) return 0;
  return found == marker ? position : 0;
}

// The same for what is wanted: an earlier search's offset holds only for the very file it
// searched (not one renamed over it since), unchanged, and only while the marker is there.
std::int64_t PlaceOfBlock(OpenFile& file, const Wanted& wanted, std::string_view marker) {
  if (wanted.position <= 0 && wanted.found != nullptr && wanted.found->position > 0 &&
      !wanted.found->version.empty() && file.Version() == wanted.found->version) {
    const std::int64_t position = PlaceOfBlock(file, wanted.found->position, marker);
    if (position > 0) return position;
  }
  return PlaceOfBlock(file, wanted.position, marker);
}

SaveResult WriteInPlace(OpenFile& file, const Wanted& wanted, std::string_view block,
                        std::string_view marker) {
  const std::int64_t position = PlaceOfBlock(file, wanted, marker);
  if (position <= 0) return Failure(SaveKind::NoBlock);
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
SaveResult ReplaceRunning(std::string_view name, const Wanted& wanted, std::string_view block,
                          std::string_view marker) {
  OpenFile file(name, pc::FileAccess::Read);
  if (!file.ok()) return Failure(KindOfError(S.LastError));
  const std::int64_t position = PlaceOfBlock(file, wanted, marker);
  if (position <= 0) return Failure(SaveKind::NoBlock);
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
  if (block.size() < marker.size() || block.substr(0, marker.size()) != marker || marker.empty()) {
    return Failure(SaveKind::NotABlock);
  }
  // Opened without create: a file that vanished since the check is not made anew.
  OpenFile file(name, pc::FileAccess::ReadWrite);
  if (file.ok()) return WriteInPlace(file, wanted, block, marker);
  if (S.LastError == pc::kErrSharingViolation) return ReplaceRunning(name, wanted, block, marker);
  const int error = S.LastError;
  switch (pc::M().dos.KindOf(name)) {
    case pc::FileKind::Missing:
      return Failure(SaveKind::NotFound);
    case pc::FileKind::Directory:
    case pc::FileKind::Other:
      return Failure(SaveKind::NotAFile);
    case pc::FileKind::Regular:
      break;
  }
  S.LastError = error;
  return Failure(KindOfError(error));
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
  if (!file.ok()) {
    result.kind = LoadKind::NotFound;
    return result;
  }
  result.kind = LoadKind::NoBlock;
  const std::int64_t position = PlaceOfBlock(file, Wanted{0, found}, marker);
  if (position <= 0 || !file.ReadAt(position, kBlockSize, result.block) ||
      result.block.substr(0, marker.size()) != marker) {
    result.block.clear();
    return result;
  }
  result.kind = LoadKind::Loaded;
  result.position = position;
  return result;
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
    case SaveKind::Failed:
      break;
  }
  return "lie\xe1 sich nicht schreiben.";
}
