// A file opened through the emulated DOS for one operation, and the marker search over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zebmenu/pc/file_system.h"

namespace installer {

// A DOS file handle that is closed again on every way out of the operation. Every failure
// leaves its DOS error number in LastError.
class OpenFile {
 public:
  OpenFile(std::string_view name, zeb::pc::FileAccess access);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool ok() const { return handle_ >= 0; }
  int handle() const { return handle_; }
  // The negative DOS error code of a failed open, else 0.
  int openError() const { return handle_ < 0 ? handle_ : 0; }

  // The length, or -1 after an error.
  std::int64_t Size();
  bool Seek(std::int64_t offset);
  // Bytes read, or -1 after an error.
  std::int64_t Read(char* buffer, std::int64_t count);
  // count bytes from offset, fewer where the file ends sooner; false after an error.
  bool ReadAt(std::int64_t offset, std::int64_t count, std::string& bytes);
  // True only when every byte went out; a write that stops short found the disk full.
  bool WriteAt(std::int64_t offset, std::string_view data);
  bool Truncate(std::int64_t length);
  // See FileSystem::DataFrom.
  std::int64_t DataFrom(std::int64_t offset);
  // See FileSystem::Version.
  std::string Version() const;

 private:
  int handle_;
};

// What FirstOccurrence gives when a read of the file failed (LastError says why): not the
// same as a file without the marker.
inline constexpr std::int64_t kReadFailed = -2;

// Offset of the first occurrence of marker in the file read from its start, -1 if none (or
// beyond what a 32-bit position can report), kReadFailed after a read error.
std::int64_t FirstOccurrence(OpenFile& file, std::string_view marker);

}  // namespace installer
