#include "installer/checked_target.h"

#include "installer/attribute_block.h"
#include "installer/open_file.h"
#include "installer/program_file.h"
#include "state/program_state.h"
#include "zebmenu/pc/file_system.h"

using namespace zeb;

CheckedTarget::CheckedTarget(std::string_view dosPath, std::string_view marker)
    : path_(dosPath), marker_(marker) {
  CheckFile(path_);
  if (S.FileStatus != 0 || marker_.empty()) return;
  installer::OpenFile file(path_, pc::FileAccess::Read);
  if (!file.ok()) return;
  // The version before the search: a change while it reads is a change since.
  found_.version = file.Version();
  const std::int64_t position = installer::FirstOccurrence(file, marker_);
  if (position > 0) found_.position = position;
  readFailed_ = position == installer::kReadFailed;
  program_ = position > 0 && ProgramWithBlockAt(file, position);
}

LoadResult CheckedTarget::Load() const {
  return LoadBlockFrom(path_, marker_, Found());
}

SaveResult CheckedTarget::Save(std::string_view block) const {
  return SaveBlockInto(path_, block, marker_, Found());
}
