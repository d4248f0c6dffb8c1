#include "installer/attribute_block.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "installer/byte_search.h"
#include "pc/machine.h"
#include "state/program_state.h"
#include "ui/helpers.h"

namespace {

// The DOS error number of a failed write that transferred fewer bytes than asked.
constexpr int kErrWriteFault = 29;

// Bytes read per step while searching: large enough to run at memory speed, small enough to
// stay in the cache whatever the size of the file.
constexpr std::size_t kSearchBuffer = std::size_t{1} << 20;

// A DOS file handle that is closed again on every way out of the operation.
class OpenFile {
 public:
  OpenFile(std::string_view name, pc::FileAccess access)
      : handle_(pc::M().dos.Open(name, access, false)) {
    if (handle_ < 0) S.LastError = -handle_;
  }
  ~OpenFile() {
    if (handle_ >= 0) pc::M().dos.Close(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool ok() const { return handle_ >= 0; }

  // The length, or -1 after an error.
  std::int64_t Size() { return Check(pc::M().dos.Size(handle_)); }
  bool Seek(std::int64_t offset) { return Check(pc::M().dos.Seek(handle_, offset)) >= 0; }
  // Bytes read, or -1 after an error.
  std::int64_t Read(char* buffer, std::int64_t count) {
    return Check(pc::M().dos.Read(handle_, buffer, count));
  }
  // True only when every byte went out.
  bool Write(std::string_view data) {
    const auto count = static_cast<std::int64_t>(data.size());
    const std::int64_t done = Check(pc::M().dos.Write(handle_, data.data(), count));
    if (done >= 0 && done < count) S.LastError = kErrWriteFault;
    return done == count;
  }

 private:
  static std::int64_t Check(std::int64_t result) {
    if (result >= 0) return result;
    S.LastError = static_cast<int>(-result);
    return -1;
  }

  int handle_;
};

// Offset of the first occurrence of marker in the file read from its start, -1 if none.
// The overlap of marker length - 1 bytes between steps finds a marker that crosses the end
// of a step, so the result is the same as one search over the whole file.
std::int64_t FirstOccurrence(OpenFile& file, std::string_view marker) {
  const std::int64_t length = file.Size();
  if (length < 0) return -1;
  const std::size_t keepMax = marker.size() - 1;
  // A small file needs no more room than itself.
  const auto room = static_cast<std::size_t>(
      std::min<std::int64_t>(length, static_cast<std::int64_t>(kSearchBuffer)));
  std::vector<char> buffer(std::max(room, 2 * marker.size()));
  std::size_t kept = 0;
  std::int64_t readSoFar = 0;
  // A position holds 32 bits; an occurrence beyond that cannot be reported.
  const std::int64_t lastStart = std::numeric_limits<std::int32_t>::max();
  while (readSoFar < length && readSoFar - static_cast<std::int64_t>(kept) <= lastStart) {
    const auto want =
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size() - kept), length - readSoFar);
    const std::int64_t got = file.Read(buffer.data() + kept, want);
    if (got <= 0) return -1;
    const std::size_t filled = kept + static_cast<std::size_t>(got);
    const char* hit = FindBytes(buffer.data(), filled, marker);
    if (hit != nullptr) {
      const auto at = hit - buffer.data();
      return readSoFar - static_cast<std::int64_t>(kept) + at;
    }
    readSoFar += got;
    kept = std::min(keepMax, filled);
    std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
  }
  return -1;
}

}  // namespace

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
  position = 0;
  if (marker.empty()) return;
  OpenFile file(name, pc::FileAccess::Read);
  // The file may have gone since CheckFile opened it; position is then 0 while FileStatus stays 0.
  if (!file.ok()) return;
  const std::int64_t at = FirstOccurrence(file, marker);
  // An offset above 2147483647 does not fit position and counts as not found.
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
  const std::int64_t length = file.Size();
  if (length <= position || !file.Seek(position)) return data;
  data.resize(static_cast<std::size_t>(std::min<std::int64_t>(count, length - position)));
  const std::int64_t got = file.Read(data.data(), static_cast<std::int64_t>(data.size()));
  data.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
  return data;
}

void WriteAtPosition(std::string_view name, std::int32_t position, std::string_view data) {
  CheckFile(name);
  if (S.FileStatus != 0 || position <= 0 || data.empty()) return;
  // Opened without create: a file that vanished since the check is not made anew.
  const int earlierError = S.LastError;
  OpenFile file(name, pc::FileAccess::ReadWrite);
  if (!file.ok()) {
    // A program that is running cannot be opened for writing; a patched copy put in its place
    // reaches its next start, while the running one keeps the image it started with.
    if (S.LastError == pc::kErrSharingViolation) {
      const int result = pc::M().dos.ReplaceWithPatchedCopy(name, position, data);
      S.LastError = result < 0 ? -result : earlierError;
    }
    return;
  }
  const std::int64_t length = file.Size();
  if (length < position) return;  // a gap of undefined bytes would not be "in place"

  // What the write will cover, to be put back if the write stops half-way.
  std::string old(static_cast<std::size_t>(std::min<std::int64_t>(
                      static_cast<std::int64_t>(data.size()), length - position)),
                  '\0');
  if (!old.empty()) {
    if (!file.Seek(position)) return;
    const std::int64_t got = file.Read(old.data(), static_cast<std::int64_t>(old.size()));
    if (got != static_cast<std::int64_t>(old.size())) return;
  }
  if (!file.Seek(position)) return;
  if (file.Write(data)) return;
  const int error = S.LastError;
  if (file.Seek(position)) file.Write(old);
  S.LastError = error;
}
