/// @file
/// The Linux file system behind the emulated DOS drive C:.
#pragma once

#include <utility>
#include <vector>

#include "zebmenu/pc/file_system.h"

namespace zeb::host {

/// Linux's files as the PC's drive C:, names as bytes (no conversion, no case folding). Every
/// descriptor it opened is closed when it is destroyed.
/// Constructing one makes a write beyond the process's file size limit (ulimit -f) fail with
/// an error the file functions report, instead of ending the process with SIGXFSZ: a limit is
/// a failure like a full disk, in every mode the program runs in.
class PosixFileSystem final : public pc::FileSystem {
 public:
  PosixFileSystem();
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  pc::FileKind KindOf(const std::string& hostPath) override;
  std::vector<std::string> List(const std::string& hostDir) override;
  int Open(const std::string& hostPath, pc::FileAccess access, bool create) override;
  std::int64_t Read(int handle, char* buffer, std::int64_t count) override;
  std::int64_t Write(int handle, const char* data, std::int64_t count) override;
  std::int64_t Seek(int handle, std::int64_t offset) override;
  std::int64_t Size(int handle) override;
  void Close(int handle) override;
  std::int64_t DataFrom(int handle, std::int64_t offset) override;
  int Truncate(int handle, std::int64_t length) override;
  int ReplaceWithPatchedCopy(int handle, const std::string& hostPath, std::int64_t offset,
                             const char* data, std::int64_t count) override;
  bool OpenedInDirectory(int handle, const std::string& hostDir) override;
  std::string Version(int handle) override;
  int LockForSave(int handle, const std::string& hostPath) override;

 private:
  bool Owns(int handle) const;

  std::vector<int> open_;  ///< descriptors still open, so none outlives the run
  /// The directories whose shared lock a file's save holds, by the file's descriptor.
  std::vector<std::pair<int, int>> lockedDirs_;
};

}  // namespace zeb::host
