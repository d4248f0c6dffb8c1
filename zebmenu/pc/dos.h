/// @file
/// DOS as the program sees it: drive C: is the host's file system, byte-wise file access.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zebmenu/pc/file_system.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::pc {

// DOS error codes the file functions report (negated in results).
inline constexpr int kErrFileNotFound = 2;       ///< No such file.
inline constexpr int kErrPathNotFound = 3;       ///< No such directory on the way.
inline constexpr int kErrTooManyOpenFiles = 4;   ///< No file handle left.
inline constexpr int kErrAccessDenied = 5;       ///< Not allowed, or a directory.
inline constexpr int kErrInvalidHandle = 6;      ///< No open file of that handle.
inline constexpr int kErrInvalidDrive = 15;      ///< A drive other than C:.
inline constexpr int kErrWriteProtected = 19;    ///< A read-only file system.
inline constexpr int kErrWriteFault = 29;        ///< The write failed.
inline constexpr int kErrReadFault = 30;         ///< The read failed.
inline constexpr int kErrSharingViolation = 32;  ///< The file is in use (a running program).
/// Another program holds the file for a save of its own.
inline constexpr int kErrLockViolation = 33;
/// The disk is not the one the file was found on: here, the name leads to another file now.
inline constexpr int kErrDiskChanged = 34;
inline constexpr int kErrDiskFull = 39;  ///< No room left on the disk.
/// The DOS error for a parameter that names no single thing: here, a typed name that answers
/// to more than one file, none of them more exactly than the others.
inline constexpr int kErrAmbiguousName = 87;
/// No DOS had hard links: a file in use with further names, which a copy could not keep.
inline constexpr int kErrOtherLinks = 96;
/// Nor a limit on the size of the files a program writes: here, a write beyond it.
inline constexpr int kErrSizeLimit = 97;

/// A name the program gives for a host path it has as bytes (the command line, its own
/// directory): "C:", byte 1, then the host path. Nothing is looked up in it, nothing converted:
/// a backslash is a letter, ".." and links are the kernel's. It is on drive C: to every rule
/// about drives, and no one types it: the line editor takes no byte below 32, and a DOS path
/// has a separator or a name after "C:".
inline constexpr std::string_view kHostNamePrefix = "C:\x01";

/// Where a DOS path leads: 0 and a host path, or a negative DOS error code.
struct Lookup {
  int error = 0;         ///< 0, or a negative DOS error code.
  std::string hostPath;  ///< Where it leads (error 0 only).
};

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
  ///@{
  /// The running program's file and its directory (with a final "/"), as host names: the
  /// program reaches its own files by the bytes the kernel gave, whatever code page 437 shows.
  std::string ProgramPath() const;
  std::string ProgramDirectory() const;
  ///@}

  /// The host name (see kHostNamePrefix) of hostPath, taken from the current directory when it
  /// is relative; empty for an empty path.
  std::string HostName(std::string_view hostPath) const;
  /// The host path a host name stands for; nothing for a DOS path.
  static std::optional<std::string_view> HostPathOf(std::string_view name);

  /// Where a DOS path (code page 437, "\" or "/" separators, drive C: or none, relative to the
  /// current directory) or a host name leads. A DOS path is taken one component at a time:
  /// - where the path so far is the current directory's way from the root, the next name of
  ///   that way as ToDosPath shows it stands for that name's own bytes, whatever else shows
  ///   alike: the prompt offers the current directory so, and keeping it means it;
  /// - otherwise the component names what Matches gives for it, when that is one entry, and
  ///   kErrAmbiguousName when it is several; a name nothing answers to stays as it is (a file
  ///   to create, or one that is not there);
  /// - "." is passed over; ".." goes up where the path so far is a real directory of that
  ///   way, and is left to the kernel everywhere else, so a link leads where the kernel says.
  /// kErrInvalidDrive for another drive, kErrFileNotFound for an empty name.
  Lookup Locate(std::string_view dosPath) const;
  /// Locate's host path, nothing on an error.
  std::optional<std::string> ToHostPath(std::string_view dosPath) const;
  /// hostPath as DOS shows it: every character code page 437 has not becomes "?".
  std::string ToDosPath(std::string_view hostPath) const;

  /// How Matches compares: the whole name, or its start (for completion).
  enum class NameMatch { Whole, Start };
  /// The entries of the host directory hostDir that the typed name component dosName answers
  /// to (Whole) or begins (Start), as host names, the exact ones first. For Whole: the entry of
  /// exactly that name alone when there is one; else every entry whose name code page 437 shows
  /// without loss and that equals dosName without regard to case (a DOS user's capitals). For
  /// Start: the entries whose names begin with exactly those bytes, then those that do so only
  /// without regard to case, shown without loss. No name that shows a "?" for a character the
  /// code page lacks ever answers to that "?". In listing order within each group.
  std::vector<std::string> Matches(const std::string& hostDir, std::string_view dosName,
                                   NameMatch how = NameMatch::Whole) const;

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
  /// See FileSystem::LockForSave.
  int LockForSave(int handle, std::string_view dosPath);

 private:
  /// 0 and the host path of a file on drive C:, or a negative DOS error code.
  int Resolve(std::string_view dosPath, std::string& hostPath) const;

  // The components of the current directory, as the host has them.
  std::vector<std::string> currentParts_;

  FileSystem& fs_;
  HostPort& host_;
  std::string exeHostPath_;
  std::string currentHostDir_;
  int countryCode_;
};

}  // namespace zeb::pc
