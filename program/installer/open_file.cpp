#include "installer/open_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "installer/byte_search.h"
#include "state/program_state.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace installer {
namespace {

// Bytes read per step while searching: large enough to run at memory speed, small enough to
// stay in the cache whatever the size of the file. Fuzzing makes it small, so that short
// inputs reach its boundary.
#ifdef KALIDORO_SMALL_BUFFERS
constexpr std::size_t kSearchBuffer = 64;
#else
constexpr std::size_t kSearchBuffer = std::size_t{1} << 20;
#endif

std::int64_t Check(std::int64_t result) {
  if (result >= 0) return result;
  S.LastError = static_cast<int>(-result);
  return -1;
}

}  // namespace

OpenFile::OpenFile(std::string_view name, pc::FileAccess access)
    : handle_(pc::M().dos.Open(name, access, false)) {
  if (handle_ < 0) S.LastError = -handle_;
}

OpenFile::~OpenFile() {
  if (handle_ >= 0) pc::M().dos.Close(handle_);
}

std::int64_t OpenFile::Size() {
  return Check(pc::M().dos.Size(handle_));
}

bool OpenFile::Seek(std::int64_t offset) {
  return Check(pc::M().dos.Seek(handle_, offset)) >= 0;
}

std::int64_t OpenFile::Read(char* buffer, std::int64_t count) {
  return Check(pc::M().dos.Read(handle_, buffer, count));
}

bool OpenFile::ReadAt(std::int64_t offset, std::int64_t count, std::string& bytes) {
  bytes.clear();
  const std::int64_t length = Size();
  if (length < 0) return false;
  if (offset >= length || count <= 0) return true;
  if (!Seek(offset)) return false;
  bytes.resize(static_cast<std::size_t>(std::min(count, length - offset)));
  const std::int64_t got = Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
  return got >= 0;
}

bool OpenFile::WriteAt(std::int64_t offset, std::string_view data) {
  if (!Seek(offset)) return false;
  const auto count = static_cast<std::int64_t>(data.size());
  const std::int64_t done = Check(pc::M().dos.Write(handle_, data.data(), count));
  // DOS reports a full disk by writing fewer bytes than asked.
  if (done >= 0 && done < count) S.LastError = pc::kErrDiskFull;
  return done == count;
}

std::int64_t OpenFile::DataFrom(std::int64_t offset) {
  return pc::M().dos.DataFrom(handle_, offset);
}

std::string OpenFile::Version() const {
  return ok() ? pc::M().dos.Version(handle_) : std::string();
}

bool OpenFile::Truncate(std::int64_t length) {
  return Check(pc::M().dos.Truncate(handle_, length)) >= 0;
}

// The overlap of marker length - 1 bytes between steps finds a marker that crosses the end
// of a step, so the result is the same as one search over the whole file. A hole reads as
// zeros: a marker without a zero byte can be neither in it nor across its edge, so holes are
// passed over unread.
std::int64_t FirstOccurrence(OpenFile& file, std::string_view marker) {
  if (marker.empty()) return -1;
  const std::int64_t length = file.Size();
  if (length < 0 || !file.Seek(0)) return kReadFailed;
  const std::size_t keepMax = marker.size() - 1;
  // A small file needs no more room than itself.
  const auto room = static_cast<std::size_t>(
      std::min<std::int64_t>(length, static_cast<std::int64_t>(kSearchBuffer)));
  std::vector<char> buffer(std::max(room, 2 * marker.size()));
  std::size_t kept = 0;
  std::int64_t readSoFar = 0;
  // A position holds 32 bits; an occurrence beyond that cannot be reported.
  const std::int64_t lastStart = std::numeric_limits<std::int32_t>::max();
  const bool passHoles = marker.find('\0') == std::string_view::npos;
  while (readSoFar < length && readSoFar - static_cast<std::int64_t>(kept) <= lastStart) {
    if (passHoles) {
      const std::int64_t data = std::min(file.DataFrom(readSoFar), length);
      if (data > readSoFar) {
        readSoFar = data;
        kept = 0;
        if (readSoFar >= length) break;
      }
      if (!file.Seek(readSoFar)) return kReadFailed;
    }
    const auto want =
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size() - kept), length - readSoFar);
    const std::int64_t got = file.Read(buffer.data() + kept, want);
    if (got < 0) return kReadFailed;
    if (got == 0) return -1;  // the file ended sooner than it said: cut short meanwhile
    const std::size_t filled = kept + static_cast<std::size_t>(got);
    const char* hit = FindBytes(buffer.data(), filled, marker);
    if (hit != nullptr) {
      const std::int64_t at = readSoFar - static_cast<std::int64_t>(kept) + (hit - buffer.data());
      return at <= lastStart ? at : -1;
    }
    readSoFar += got;
    kept = std::min(keepMax, filled);
    std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
  }
  return -1;
}

}  // namespace installer
