/// @file
/// The host file system as the emulated DOS sees it: paths here are host paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeb::pc {

/// What a path names: nothing, a regular file, a directory, or anything else (a device, a
/// FIFO, a socket).
enum class FileKind { Missing, Regular, Directory, Other };
/// How a file is opened.
enum class FileAccess { Read, Write, ReadWrite };

/// The host's files as DOS reaches them; a host gives the PC one (PosixFileSystem for
/// Linux's). Handles are the file system's own, valid until closed.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// What hostPath names, links followed.
  virtual FileKind KindOf(const std::string& hostPath) = 0;
  /// Names in a directory (without "." and ".."); empty when it cannot be read.
  virtual std::vector<std::string> List(const std::string& hostDir) = 0;

  /// Opens a regular file only, never blocking (a FIFO, a device or a directory is refused).
  /// create: a missing file is created empty. Returns a handle >= 0, or a negative DOS error
  /// code: -2 file not found, -3 path not found, -5 access denied, -32 in use (a program that
  /// is running cannot be opened for writing).
  virtual int Open(const std::string& hostPath, FileAccess access, bool create) = 0;
  /// Reads up to count bytes into buffer at the handle's position: the bytes read (0 at the
  /// end), or a negative DOS error code.
  virtual std::int64_t Read(int handle, char* buffer, std::int64_t count) = 0;
  /// Writes count bytes of data at the handle's position: the bytes written, or a negative
  /// DOS error code (a write that the file size limit cut short gives -kErrSizeLimit whatever
  /// it wrote before).
  virtual std::int64_t Write(int handle, const char* data, std::int64_t count) = 0;
  /// Sets the handle's position to offset bytes from the start: that position, or a negative
  /// DOS error code.
  virtual std::int64_t Seek(int handle, std::int64_t offset) = 0;
  /// The open file's length in bytes, or a negative DOS error code.
  virtual std::int64_t Size(int handle) = 0;
  /// Closes the handle; an unknown handle is ignored.
  virtual void Close(int handle) = 0;

  /// Where the next bytes that may not be zeros start, at or after offset: past a hole, which
  /// reads as zeros, to the data after it (the length when only a hole is left); offset itself
  /// where the host cannot tell. The position for the next read is then undefined: seek.
  virtual std::int64_t DataFrom(int handle, std::int64_t offset) = 0;

  /// Cuts the open file to length bytes (a write that failed half-way is taken back so). 0, or a
  /// negative DOS error code.
  virtual int Truncate(int handle, std::int64_t length) = 0;

  /// Puts a copy of the file open as handle, with count bytes from offset replaced (the file
  /// grows if they run past its end), in the place of hostPath, with the file's mode, owner,
  /// extended attributes (capabilities and access lists among them) and holes: the way to
  /// change a file that is in use. Only while hostPath still names that very file, and only
  /// when the file has no other names (hard links), which a new file could not keep. 0, or a
  /// negative DOS error code; then the file is as it was and no copy is left behind.
  virtual int ReplaceWithPatchedCopy(int handle, const std::string& hostPath, std::int64_t offset,
                                     const char* data, std::int64_t count) = 0;

  /// True when the open file is a regular file whose name stands in hostDir itself, links on
  /// the way to either resolved.
  virtual bool OpenedInDirectory(int handle, const std::string& hostDir) = 0;

  /// What tells the open file from every other file, and from itself before its latest change
  /// (its identity and the time of that change); empty where the host cannot tell. What was
  /// found in a file holds for a file opened later only while both give the same text.
  virtual std::string Version(int handle) = 0;

  /// Holds the open file against every other save until it is closed: a lock of its own, and
  /// a shared one on the directory it stands in, which whatever rearranges that directory as a
  /// whole takes for itself. Waits while another holds either, a few seconds at most. 0 once
  /// held, or where the host has no such locks; -kErrLockViolation when still held by another
  /// after the wait; -kErrDiskChanged when by then hostPath leads to another file than the one
  /// open (it was replaced while this waited: open the name again).
  virtual int LockForSave(int handle, const std::string& hostPath) = 0;
};

}  // namespace zeb::pc
