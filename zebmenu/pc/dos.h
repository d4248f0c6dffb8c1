/// @file
/// DOS as the program sees it: drive C: is the host's file system, byte-wise file access.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zebmenu/pc/file_system.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::pc {

// DOS error codes the file functions report (negated in results).
inline constexpr int kErrFileNotFound = 2;       ///< No such file.
inline constexpr int kErrPathNotFound = 3;       ///< No such directory on the way.
inline constexpr int kErrAccessDenied = 5;       ///< Not allowed, or a directory.
inline constexpr int kErrInvalidHandle = 6;      ///< No open file of that handle.
inline constexpr int kErrInvalidDrive = 15;      ///< A drive other than C:.
inline constexpr int kErrWriteProtected = 19;    ///< A read-only file system.
inline constexpr int kErrWriteFault = 29;        ///< The write failed.
inline constexpr int kErrSharingViolation = 32;  ///< The file is in use (a running program).
/// The disk is not the one the file was found on: here, the name leads to another file now.
inline constexpr int kErrDiskChanged = 34;
inline constexpr int kErrDiskFull = 39;  ///< No room left on the disk.
/// No DOS had hard links: a file in use with further names, which a copy could not keep.
inline constexpr int kErrOtherLinks = 96;

/// DOS as a program of the menu system sees it: one drive, C:, that is the host's file system
/// (Linux's files), with DOS paths, handles and error codes. Names are code page 437 bytes.
class Dos {
 public:
  /// exeHostPath and currentHostDir are absolute host paths.
  Dos(FileSystem& fs, HostPort& host, std::string exeHostPath, std::string currentHostDir,
      int countryCode);

  Date Today() const { return host_.Today(); }      ///< The date, from the host's clock.
  int countryCode() const { return countryCode_; }  ///< 49 for Germany, 1 else.

  std::string CurrentDrive() const { return "C:"; }  ///< Always "C:".
  /// "\" followed by the path of the current directory, "\" alone in the root.
  std::string CurrentDir() const;
  /// Full DOS path of the running program, as C:\\home\\user\\PROG.EXE for the host's
  /// /home/user/PROG.EXE.
  std::string ProgramPath() const;

  /// A DOS path (code page 437, "\" or "/" separators, drive C: or none, relative to the
  /// current directory) as a host path. Components that do not exist with their exact case are
  /// matched without regard to case. Empty for another drive or an empty name.
  std::optional<std::string> ToHostPath(std::string_view dosPath) const;
  /// A host path as a DOS path on drive C: ("C:\\" and the path with "\\" separators).
  std::string ToDosPath(std::string_view hostPath) const;

  /// What a DOS path names: a file, a directory, something else, or nothing.
  FileKind KindOf(std::string_view dosPath) const;

  /// Opens a file: a handle >= 0, or a negative DOS error code. create makes a missing file
  /// (for writing).
  int Open(std::string_view dosPath, FileAccess access, bool create);
  /// Reads up to count bytes into buffer at the handle's position: the count read (0 at the
  /// end), or a negative DOS error code.
  std::int64_t Read(int handle, char* buffer, std::int64_t count);
  /// Writes count bytes at the handle's position: the count written, or a negative error.
  std::int64_t Write(int handle, const char* data, std::int64_t count);
  /// Moves the handle's position to offset from the start: the new position, or an error.
  std::int64_t Seek(int handle, std::int64_t offset);
  std::int64_t Size(int handle);  ///< The file's length in bytes, or a negative error.
  void Close(int handle);         ///< Closes the handle; an unknown one is ignored.
  /// Cuts the file at length bytes: 0, or a negative error.
  int Truncate(int handle, std::int64_t length);
  /// See FileSystem::DataFrom.
  std::int64_t DataFrom(int handle, std::int64_t offset);
  /// See FileSystem::ReplaceWithPatchedCopy.
  int ReplaceWithPatchedCopy(int handle, std::string_view dosPath, std::int64_t offset,
                             std::string_view data);
  /// See FileSystem::OpenedInDirectory.
  bool OpenedInDirectory(int handle, std::string_view dosDir);
  /// See FileSystem::Version.
  std::string Version(int handle);

 private:
  /// 0 and the host path of a file on drive C:, or a negative DOS error code.
  int Resolve(std::string_view dosPath, std::string& hostPath) const;

  FileSystem& fs_;
  HostPort& host_;
  std::string exeHostPath_;
  std::string currentHostDir_;
  int countryCode_;
};

}  // namespace zeb::pc
