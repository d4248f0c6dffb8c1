// A patched copy of a file that is in use, put in its place in one step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb::host {

// Why a patched copy did not take the file's place.
enum class CopyRefusal {
  None,
  Changed,     // the name no longer leads to the file that was read
  OtherLinks,  // the file has further names (hard links), which a new file cannot keep
  Errno,       // a system call failed; error holds its errno
};

struct CopyOutcome {
  CopyRefusal refusal = CopyRefusal::None;
  int error = 0;
};

// Copies the regular file open as source (read from that descriptor, never reopened by name)
// with patch written from offset, and puts the copy in place of the file that path leads
// to. The copy is a clone where the file system can make one, else the file's data extents
// copied in the kernel, so holes stay holes; it gets the file's owner, mode and extended
// attributes (capabilities, access lists). It is made as an unnamed file where the file
// system allows, so that a program killed meanwhile leaves nothing; a named copy is removed
// on every way out, and copies that an earlier run was killed over are removed first.
// The copy takes the place of the very file that was read, never of one put there meanwhile
// (a build, an upgrade), which stays and makes the refusal Changed. On any refusal the file
// is as it was and no copy is left.
CopyOutcome ReplaceWithPatchedCopy(int source, const std::string& path, std::int64_t offset,
                                   std::string_view patch);

}  // namespace zeb::host
