// DOS as the program sees it: drive C: is the host's file system, byte-wise file access.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/file_system.h"
#include "pc/host_port.h"

namespace pc {

// DOS error codes the file functions report (negated in results).
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrInvalidHandle = 6;
inline constexpr int kErrInvalidDrive = 15;
inline constexpr int kErrSharingViolation = 32;
// Not reported by the file functions: the program keeps it for a write that transferred fewer
// bytes than it asked for.
inline constexpr int kErrWriteFault = 29;

class Dos {
 public:
  // exeHostPath and currentHostDir are absolute host paths.
  Dos(FileSystem& fs, HostPort& host, std::string exeHostPath, std::string currentHostDir,
      int countryCode);

  Date Today() const { return host_.Today(); }
  int countryCode() const { return countryCode_; }

  std::string CurrentDrive() const { return "C:"; }
  // "\" followed by the path of the current directory, "\" alone in the root.
  std::string CurrentDir() const;
  // Full DOS path of the running program, e.g. C:\home\user\PROG.EXE as the host has it.
  std::string ProgramPath() const;

  // A DOS path (code page 437, "\" or "/" separators, drive C: or none, relative to the
  // current directory) as a host path. Components that do not exist with their exact case are
  // matched without regard to case. Empty for another drive or an empty name.
  std::optional<std::string> ToHostPath(std::string_view dosPath) const;
  std::string ToDosPath(std::string_view hostPath) const;

  FileKind KindOf(std::string_view dosPath) const;

  // Handles >= 0, or a negative DOS error code.
  int Open(std::string_view dosPath, FileAccess access, bool create);
  std::int64_t Read(int handle, char* buffer, std::int64_t count);
  std::int64_t Write(int handle, const char* data, std::int64_t count);
  std::int64_t Seek(int handle, std::int64_t offset);
  std::int64_t Size(int handle);
  void Close(int handle);
  // See FileSystem::ReplaceWithPatchedCopy.
  int ReplaceWithPatchedCopy(std::string_view dosPath, std::int64_t offset, std::string_view data);

 private:
  // 0 and the host path of a file on drive C:, or a negative DOS error code.
  int Resolve(std::string_view dosPath, std::string& hostPath) const;

  FileSystem& fs_;
  HostPort& host_;
  std::string exeHostPath_;
  std::string currentHostDir_;
  int countryCode_;
};

}  // namespace pc
