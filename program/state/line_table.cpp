#include "state/line_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>

#endif

namespace {

// Lines a group holds at most; a group also ends where a start would no longer fit in four
// bytes after its base.
constexpr std::int64_t kGroupLines = 4096;
constexpr std::int64_t kMaxDelta = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kBufferBytes = 1 << 18;

#if defined(__x86_64__)
// Which of sixteen (thirty-two) bytes are CR, LF or Ctrl+Z, one bit each: documents can be
// long, so many bytes are looked at in one step.
unsigned Marks16(const char* p) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')),
                                                  _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))),
                                     _mm_cmpeq_epi8(block, _mm_set1_epi8('\x1a')))));
}

__attribute__((target("avx2"))) unsigned Marks32(const char* p) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return static_cast<unsigned>(_mm256_movemask_epi8(
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\n')),
                                      _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r'))),
                      _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\x1a')))));
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

bool IsMark(char c) {
  return c == '\n' || c == '\r' || c == '\x1a';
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
  // No more room than the file takes: a short document is opened often (help, the search).
  buffer_.resize(static_cast<std::size_t>(
      std::min(static_cast<std::int64_t>(kBufferBytes), std::max<std::int64_t>(size_, 1))));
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
  std::vector<std::uint64_t>().swap(crLf_);
  std::vector<char>().swap(buffer_);
  scanned_ = 0;
  lineStart_ = 0;
  lastCr_ = -2;
  lastUnended_ = false;
  textEnd_ = 0;
  complete_ = true;
  error_ = 0;
}

void LineTable::AddLine(bool crLf) {
  const auto index = static_cast<std::int64_t>(starts_.size());
  if (groups_.empty() || index - groups_.back().firstLine >= kGroupLines ||
      lineStart_ - groups_.back().base > kMaxDelta) {
    groups_.push_back({index, lineStart_});
  }
  if (static_cast<std::int64_t>(crLf_.size()) <= index / 64) crLf_.push_back(0);
  if (starts_.size() == starts_.capacity()) GrowFor(index);
  starts_.push_back(static_cast<std::uint32_t>(lineStart_ - groups_.back().base));
  if (crLf) MarkCrLf(index);
}

// Room for as many lines as the part looked at so far promises for the whole file (and at
// least twice as many as now), so that a long document's index is seldom moved.
void LineTable::GrowFor(std::int64_t lines) {
  const double perByte =
      scanned_ > 0 ? static_cast<double>(lines) / static_cast<double>(scanned_) : 0.0;
  const auto promised = static_cast<std::int64_t>(perByte * static_cast<double>(size_) * 1.02);
  const std::int64_t doubled = std::max(lines * 2, std::int64_t{1024});
  try {
    starts_.reserve(static_cast<std::size_t>(std::max(doubled, promised)));
  } catch (const std::bad_alloc&) {
    // The promise was too much for the memory there is; perhaps the usual step is not.
    starts_.reserve(static_cast<std::size_t>(doubled));
  }
}

void LineTable::MarkCrLf(std::int64_t index) {
  crLf_[static_cast<std::size_t>(index / 64)] |= std::uint64_t{1} << (index % 64);
}

bool LineTable::EndsInCrLf(std::int64_t index) const {
  return ((crLf_[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1) != 0;
}

void LineTable::Finish(std::int64_t textEnd) {
  complete_ = true;
  textEnd_ = textEnd;
  if (lineStart_ < textEnd) {
    AddLine(false);
    lastUnended_ = true;
  }
}

int LineTable::TakeMark(std::int64_t at, const char* bytes, std::int64_t count, std::int64_t k) {
  const std::int64_t position = at + k;
  switch (bytes[k]) {
    case '\x1a':
      Finish(position);
      return -1;
    case '\r':
      lastCr_ = position;
      if (k + 1 < count && bytes[k + 1] == '\n') {
        AddLine(true);
        lineStart_ = position + 2;
        return 1;
      }
      AddLine(false);
      break;
    default:
      // The LF of a CR LF ends nothing: its CR ended the line.
      if (lastCr_ == position - 1) {
        MarkCrLf(KnownCount() - 1);
      } else {
        AddLine(false);
      }
      break;
  }
  lineStart_ = position + 1;
  return 0;
}

// The marks of bytes i, i + 1, ... as the bits of mask, in turn; false once Ctrl+Z ended the
// text. The LF of a CR LF goes with its CR.
inline bool LineTable::TakeMarks(std::int64_t at, const char* bytes, std::int64_t count,
                                 std::int64_t i, unsigned mask) {
  while (mask != 0) {
    const int j = __builtin_ctz(mask);
    const int taken = TakeMark(at, bytes, count, i + j);
    if (taken < 0) return false;
    mask &= mask - 1;
    if (taken > 0) mask &= ~(2U << j);
  }
  return true;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) std::int64_t LineTable::ScanWide(std::int64_t at, const char* bytes,
                                                                 std::int64_t count) {
  std::int64_t i = 0;
  for (; i + 32 <= count; i += 32) {
    if (!TakeMarks(at, bytes, count, i, Marks32(bytes + i))) return -1;
  }
  return i;
}
#endif

void LineTable::Scan(std::int64_t at, const char* bytes, std::int64_t count) {
  std::int64_t i = 0;
#if defined(__x86_64__)
  if (HasAvx2()) {
    i = ScanWide(at, bytes, count);
    if (i < 0) return;
  }
  for (; i + 16 <= count; i += 16) {
    if (!TakeMarks(at, bytes, count, i, Marks16(bytes + i))) return;
  }
#endif
  for (; i < count; ++i) {
    if (IsMark(bytes[i]) && TakeMark(at, bytes, count, i) < 0) return;
  }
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
  const int endLength = EndsInCrLf(index) ? 2 : 1;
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
