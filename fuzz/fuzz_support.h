// What the fuzz targets share: the input read as a stream of bytes, files held in memory for
// the emulated DOS, a headless PC over them, copies of its screen, key scripts taken from the
// input, and the plain run-length expansion the program's fast one must agree with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/file_system.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/pc/video.h"

namespace fuzz {

// A broken promise of the program: reported like a crash, so that the input is kept.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The input from the front; past its end every byte reads as 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::string Take(std::size_t count) {
    const std::string_view part = bytes_.substr(0, count);
    bytes_.remove_prefix(part.size());
    return std::string(part);
  }
  std::string Rest() { return Take(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// Regular files and directories in memory, behaving as the host's file system does for what
// the program asks of it: nothing touches the disk, and any number of runs go side by side.
class MemoryFiles final : public zeb::pc::FileSystem {
 public:
  MemoryFiles() { dirs_.insert("/"); }

  void AddDirectory(const std::string& path) { dirs_.insert(path); }
  void Put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  const std::string& Get(const std::string& path) { return files_[path]; }

  zeb::pc::FileKind KindOf(const std::string& hostPath) override {
    if (files_.count(hostPath) != 0) return zeb::pc::FileKind::Regular;
    if (dirs_.count(hostPath) != 0) return zeb::pc::FileKind::Directory;
    return zeb::pc::FileKind::Missing;
  }
  std::vector<std::string> List(const std::string& hostDir) override {
    std::vector<std::string> names;
    const auto add = [&](const std::string& path) {
      if (path != "/" && Parent(path) == hostDir) names.push_back(path.substr(path.rfind('/') + 1));
    };
    for (const auto& [path, bytes] : files_) add(path);
    for (const std::string& path : dirs_) add(path);
    return names;
  }
  int Open(const std::string& hostPath, zeb::pc::FileAccess access, bool create) override {
    if (dirs_.count(hostPath) != 0) return -zeb::pc::kErrAccessDenied;
    if (files_.count(hostPath) == 0) {
      if (dirs_.count(Parent(hostPath)) == 0) return -zeb::pc::kErrPathNotFound;
      if (!create) return -zeb::pc::kErrFileNotFound;
      files_[hostPath];
    }
    handles_.push_back(Handle{hostPath, access, 0});
    return static_cast<int>(handles_.size()) - 1;
  }
  std::int64_t Read(int handle, char* buffer, std::int64_t count) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    if (h->access == zeb::pc::FileAccess::Write) return -zeb::pc::kErrAccessDenied;
    const std::string& bytes = files_[h->path];
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t got = h->pos >= size ? 0 : std::min(count, size - h->pos);
    if (got > 0)
      bytes.copy(buffer, static_cast<std::size_t>(got), static_cast<std::size_t>(h->pos));
    h->pos += got;
    return got;
  }
  std::int64_t Write(int handle, const char* data, std::int64_t count) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    if (h->access == zeb::pc::FileAccess::Read) return -zeb::pc::kErrAccessDenied;
    Patch(files_[h->path], h->pos, data, count);
    h->pos += count;
    return count;
  }
  std::int64_t Seek(int handle, std::int64_t offset) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    if (offset < 0) return -zeb::pc::kErrAccessDenied;
    h->pos = offset;
    return offset;
  }
  std::int64_t Size(int handle) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    return static_cast<std::int64_t>(files_[h->path].size());
  }
  void Close(int handle) override {
    if (Handle* h = Find(handle)) h->path.clear();
  }
  std::int64_t DataFrom(int, std::int64_t offset) override { return offset; }
  int Truncate(int handle, std::int64_t length) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    if (h->access == zeb::pc::FileAccess::Read || length < 0) return -zeb::pc::kErrAccessDenied;
    files_[h->path].resize(static_cast<std::size_t>(length), '\0');
    return 0;
  }
  int ReplaceWithPatchedCopy(int handle, const std::string& hostPath, std::int64_t offset,
                             const char* data, std::int64_t count) override {
    Handle* h = Find(handle);
    if (h == nullptr) return -zeb::pc::kErrInvalidHandle;
    if (h->path != hostPath) return -zeb::pc::kErrDiskChanged;
    std::string& bytes = files_[hostPath];
    if (offset < 0 || count < 0 || offset > static_cast<std::int64_t>(bytes.size())) {
      return -zeb::pc::kErrAccessDenied;
    }
    Patch(bytes, offset, data, count);
    return 0;
  }
  bool OpenedInDirectory(int handle, const std::string& hostDir) override {
    const Handle* h = Find(handle);
    return h != nullptr && Parent(h->path) == hostDir;
  }
  std::string Version(int) override { return {}; }                 // every search is made afresh
  int LockForSave(int, const std::string&) override { return 0; }  // one run per set of files

  // Handles the program opened and never closed.
  int openHandles() const {
    int open = 0;
    for (const Handle& h : handles_) open += h.path.empty() ? 0 : 1;
    return open;
  }

 private:
  struct Handle {
    std::string path;  // empty once closed
    zeb::pc::FileAccess access;
    std::int64_t pos;
  };

  static std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
  // A write past the end fills the gap with zeros, as a sparse file reads.
  static void Patch(std::string& bytes, std::int64_t at, const char* data, std::int64_t count) {
    const auto from = static_cast<std::size_t>(at);
    const auto n = static_cast<std::size_t>(count);
    if (bytes.size() < from + n) bytes.resize(from + n, '\0');
    bytes.replace(from, n, data, n);
  }
  Handle* Find(int handle) {
    if (handle < 0 || handle >= static_cast<int>(handles_.size())) return nullptr;
    Handle& h = handles_[static_cast<std::size_t>(handle)];
    return h.path.empty() ? nullptr : &h;
  }

  std::set<std::string> dirs_;
  std::map<std::string, std::string> files_;
  std::vector<Handle> handles_;
};

// The program's directory in memory.
inline constexpr const char* kProgramHostDir = "/P";

// A headless PC whose drive C: is in memory, with the program in /P and the switches typed
// after its name; made current for as long as it lives.
class FuzzPc {
 public:
  explicit FuzzPc(zeb::pc::Adapter adapter = zeb::pc::Adapter::Vga, std::string commandTail = "")
      : machine(host, files, Config(adapter, std::move(commandTail))), scope_(machine) {
    files.AddDirectory(kProgramHostDir);
  }

  zeb::host::HeadlessHost host;
  MemoryFiles files;
  zeb::pc::Machine machine;

 private:
  static zeb::pc::MachineConfig Config(zeb::pc::Adapter adapter, std::string commandTail) {
    zeb::pc::MachineConfig config;
    config.adapter = adapter;
    config.commandTail = std::move(commandTail);
    config.countryCode = 49;
    config.exeHostPath = std::string(kProgramHostDir) + "/KALIDORO.EXE";
    config.currentHostDir = kProgramHostDir;
    return config;
  }

  zeb::pc::MachineScope scope_;
};

// Video memory, all fifty rows.
using Screen = std::array<zeb::pc::Cell, zeb::pc::Video::kRows * zeb::pc::Video::kCols>;

inline Screen Snapshot(const zeb::pc::Video& video) {
  Screen screen;
  for (int row = 0; row < zeb::pc::Video::kRows; ++row) {
    for (int col = 0; col < zeb::pc::Video::kCols; ++col) {
      screen[static_cast<std::size_t>(row * zeb::pc::Video::kCols + col)] = video.At(row, col);
    }
  }
  return screen;
}

// One step of a key script: a key of the menus, dialogs and the reader (one byte below 16),
// a left or right click on a cell (16 or 17, then row and column), a pause (18, then its
// length) or the character typed.
inline void AddScriptStep(zeb::host::HeadlessHost& host, Input& in) {
  using namespace zeb::pc::keys;
  static constexpr zeb::pc::Key kKeys[16] = {kEnter, kEsc, kUp,       kDown,    kLeft, kRight,
                                             kHome,  kEnd, kPgUp,     kPgDn,    F(1),  F(4),
                                             F(5),   F(6), kCtrlPgUp, kCtrlPgDn};
  const std::uint8_t b = in.Byte();
  if (b < 16) {
    host.Key(kKeys[b]);
  } else if (b == 16 || b == 17) {
    const int row = 1 + in.Byte() % 50;
    const int col = 1 + in.Byte() % 80;
    if (b == 16) {
      host.Click(row, col);
    } else {
      host.RightClick(row, col);
    }
  } else if (b == 18) {
    host.Idle(std::int64_t{in.Byte()} * 10000);
  } else {
    host.Key(Typed(b));
  }
}

// The run-length coding read one byte at a time, the plain way: byte 2, a count and the
// character; a byte from 3 to 31 is the count itself; a run cut off by the end is dropped.
inline std::string ExpandRunsSimply(std::string_view coded) {
  std::string out;
  std::size_t i = 0;
  while (i < coded.size()) {
    const auto b = static_cast<std::uint8_t>(coded[i]);
    if (b == 2) {
      if (coded.size() - i < 3) break;
      out.append(static_cast<std::uint8_t>(coded[i + 1]), coded[i + 2]);
      i += 3;
    } else if (b >= 3 && b <= 31) {
      if (coded.size() - i < 2) break;
      out.append(b, coded[i + 1]);
      i += 2;
    } else {
      out += coded[i++];
    }
  }
  return out;
}

}  // namespace fuzz
