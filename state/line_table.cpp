#include "state/line_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lines a group holds at most; a group also ends where a start would no longer fit in four
// bytes after its base.
constexpr std::int64_t kGroupLines = 4096;
constexpr std::int64_t kMaxDelta = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kBufferBytes = 1 << 17;

// Calls at(position) for every CR, LF and Ctrl+Z in bytes, in order, until it returns false.
// Documents can be long, so sixteen bytes are looked at in one step where the processor can.
template <typename Visit>
void ForEachMarkByte(const char* data, std::size_t size, Visit at) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i sub = _mm_set1_epi8('\x1a');
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)),
                     _mm_cmpeq_epi8(block, sub))));
    while (mask != 0) {
      if (!at(i + static_cast<std::size_t>(__builtin_ctz(mask)))) return;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < size; ++i) {
    if ((data[i] == '\n' || data[i] == '\r' || data[i] == '\x1a') && !at(i)) return;
  }
}

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t ReadAt(std::int64_t offset, char* buffer, std::int64_t count) override {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    if (offset < 0 || offset >= size || count <= 0) return 0;
    const std::int64_t n = std::min(count, size - offset);
    std::memcpy(buffer, bytes_.data() + offset, static_cast<std::size_t>(n));
    return n;
  }

 private:
  std::string bytes_;
};

}  // namespace

void LineTable::Open(std::unique_ptr<ByteSource> source, std::int64_t size) {
  Clear();
  source_ = std::move(source);
  size_ = std::max<std::int64_t>(size, 0);
  complete_ = false;
  buffer_.resize(kBufferBytes);
}

void LineTable::Load(std::string fileBytes) {
  const auto size = static_cast<std::int64_t>(fileBytes.size());
  Open(std::make_unique<MemorySource>(std::move(fileBytes)), size);
}

void LineTable::Clear() {
  // Swapped out rather than cleared, so that a long document gives its memory back.
  source_.reset();
  size_ = 0;
  std::vector<Group>().swap(groups_);
  std::vector<std::uint32_t>().swap(starts_);
  std::vector<bool>().swap(crLf_);
  std::vector<char>().swap(buffer_);
  scanned_ = 0;
  lineStart_ = 0;
  lastCr_ = -2;
  lastUnended_ = false;
  textEnd_ = 0;
  complete_ = true;
  error_ = 0;
}

void LineTable::AddLine() {
  const auto index = static_cast<std::int64_t>(starts_.size());
  if (groups_.empty() || index - groups_.back().firstLine >= kGroupLines ||
      lineStart_ - groups_.back().base > kMaxDelta) {
    groups_.push_back({index, lineStart_});
  }
  starts_.push_back(static_cast<std::uint32_t>(lineStart_ - groups_.back().base));
  try {
    crLf_.push_back(false);
  } catch (const std::bad_alloc&) {
    starts_.pop_back();
    throw;
  }
}

void LineTable::Finish(std::int64_t textEnd) {
  complete_ = true;
  textEnd_ = textEnd;
  if (lineStart_ < textEnd) {
    AddLine();
    lastUnended_ = true;
  }
}

void LineTable::Scan(std::int64_t at, const char* bytes, std::int64_t count) {
  ForEachMarkByte(bytes, static_cast<std::size_t>(count), [&](std::size_t i) {
    const std::int64_t position = at + static_cast<std::int64_t>(i);
    switch (bytes[i]) {
      case '\x1a':
        Finish(position);
        return false;
      case '\r':
        AddLine();
        lastCr_ = position;
        break;
      default:
        // The LF of a CR LF ends nothing: its CR ended the line.
        if (lastCr_ == position - 1) {
          crLf_.back() = true;
        } else {
          AddLine();
        }
        break;
    }
    lineStart_ = position + 1;
    return true;
  });
}

bool LineTable::FindMore(std::int64_t bytes) {
  const std::int64_t until = std::min(size_, scanned_ + std::max<std::int64_t>(bytes, 1));
  try {
    while (!complete_ && scanned_ < until) {
      const std::int64_t want =
          std::min(static_cast<std::int64_t>(buffer_.size()), size_ - scanned_);
      const std::int64_t got = source_->ReadAt(scanned_, buffer_.data(), want);
      if (got <= 0) {
        // A failed read, or a file that has become shorter: the document ends here.
        if (got < 0) error_ = static_cast<int>(-got);
        Finish(scanned_);
        break;
      }
      Scan(scanned_, buffer_.data(), got);
      scanned_ += got;
    }
    if (!complete_ && scanned_ >= size_) Finish(size_);
  } catch (const std::bad_alloc&) {
    // No room for more lines: the document ends with the last line that has its place.
    complete_ = true;
    textEnd_ = lineStart_;
    lastUnended_ = false;
  }
  if (complete_) std::vector<char>().swap(buffer_);
  return complete_;
}

std::int64_t LineTable::Count() {
  while (!complete_) FindMore(std::numeric_limits<std::int64_t>::max() / 2);
  return KnownCount();
}

bool LineTable::Exists(std::int64_t number) {
  while (!complete_ && KnownCount() < number) FindMore(1 << 16);
  return number >= 1 && number <= KnownCount();
}

std::int64_t LineTable::StartOf(std::int64_t index) const {
  const auto group =
      std::upper_bound(groups_.begin(), groups_.end(), index,
                       [](std::int64_t i, const Group& g) { return i < g.firstLine; }) -
      1;
  return group->base + starts_[static_cast<std::size_t>(index)];
}

LineTable::Span LineTable::SpanOf(std::int64_t number) {
  if (!Exists(number)) return {};
  const std::int64_t index = number - 1;
  const std::int64_t begin = StartOf(index);
  const int endLength = crLf_[static_cast<std::size_t>(index)] ? 2 : 1;
  if (number < KnownCount()) return {begin, StartOf(index + 1) - endLength};
  if (lastUnended_) return {begin, textEnd_};
  return {begin, lineStart_ - endLength};
}

std::int64_t LineTable::LineAt(std::int64_t offset) {
  while (!complete_ && lineStart_ <= offset) FindMore(1 << 20);
  if (starts_.empty() || offset < 0) return 0;
  const auto group = std::upper_bound(groups_.begin(), groups_.end(), offset,
                                      [](std::int64_t at, const Group& g) { return at < g.base; }) -
                     1;
  const auto from = starts_.begin() + group->firstLine;
  const auto to =
      group + 1 == groups_.end() ? starts_.end() : starts_.begin() + (group + 1)->firstLine;
  const auto delta = static_cast<std::uint32_t>(std::min(offset - group->base, kMaxDelta));
  const std::int64_t line = std::upper_bound(from, to, delta) - starts_.begin();
  if (line == KnownCount() && offset >= (lastUnended_ ? textEnd_ : lineStart_)) return 0;
  return line;
}

std::int64_t LineTable::Read(std::int64_t offset, char* buffer, std::int64_t count) {
  if (!source_ || offset < 0 || count <= 0) return 0;
  count = std::min(count, size_ - offset);
  if (count <= 0) return 0;
  const std::int64_t got = source_->ReadAt(offset, buffer, count);
  if (got < 0) {
    error_ = static_cast<int>(-got);
    return 0;
  }
  // Rare in documents, so looked for rather than tested byte by byte.
  for (const char c : {'\xa9', '\xaa'}) {
    const auto n = static_cast<std::size_t>(got);
    for (void* p = std::memchr(buffer, c, n); p != nullptr;) {
      char* at = static_cast<char*>(p);
      *at = ' ';
      p = std::memchr(at + 1, c, n - static_cast<std::size_t>(at + 1 - buffer));
    }
  }
  return got;
}

std::string LineTable::Line(std::int64_t number) {
  const Span span = SpanOf(number);
  std::string line(static_cast<std::size_t>(span.end - span.begin), '\0');
  line.resize(static_cast<std::size_t>(Read(span.begin, line.data(), span.end - span.begin)));
  return line;
}
