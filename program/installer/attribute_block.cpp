/*
 * Finds, reads and writes bytes at a position in a named file. Each of these runs CheckFile first
 * and goes on only when S.FileStatus is 0; 1 means a blank name, 2 a file that did not open.
 * Position 0 stands for no place, and reading or writing there does nothing.
 */
#include "installer/attribute_block.h"

#include <limits>

#include "installer/block_file.h"
#include "installer/open_file.h"
#include "state/program_state.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

using installer::FirstOccurrence;
using installer::OpenFile;

void CheckFile(std::string_view name) {
  if (TrimBoth(name).empty()) {
    S.FileStatus = 1;
    return;
  }
  // DOS ends a path at its first zero byte; a name holding one names no file of its own.
  if (name.find('\0') != std::string_view::npos) {
    S.FileStatus = 2;
    S.LastError = pc::kErrFileNotFound;
    return;
  }
  const OpenFile file(name, pc::FileAccess::Read);
  S.FileStatus = file.ok() ? 0 : 2;
}

void FindInFile(std::string_view name, std::string_view marker, std::int32_t& position) {
  CheckFile(name);
  if (S.FileStatus != 0) return;
  // From here on 0 means not found; when the check above fails, position keeps the caller's value.
  position = 0;
  if (marker.empty()) return;
  OpenFile file(name, pc::FileAccess::Read);
  if (!file.ok()) return;
  const std::int64_t at = FirstOccurrence(file, marker);
  // A place past 2147483647 does not fit position and counts as not found.
  if (at > 0 && at <= std::numeric_limits<std::int32_t>::max()) {
    position = static_cast<std::int32_t>(at);
  }
}

std::string ReadAtPosition(std::string_view name, std::int32_t position, int count) {
  std::string data;
  CheckFile(name);
  if (S.FileStatus != 0 || position <= 0 || count <= 0) return data;
  OpenFile file(name, pc::FileAccess::Read);
  if (!file.ok()) return data;
  file.ReadAt(position, count, data);
  return data;
}

void WriteAtPosition(std::string_view name, std::int32_t position, std::string_view data) {
  CheckFile(name);
  if (S.FileStatus != 0 || position <= 0 || data.empty()) return;
  // Put back only after a successful save, so whatever a failed one leaves in LastError stays.
  const int earlierError = S.LastError;
  if (SaveBlockAt(name, position, data).kind == SaveKind::Saved) S.LastError = earlierError;
}
