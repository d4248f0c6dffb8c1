#include "state/line_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "state/processor.h"

#if defined(__x86_64__)
#include <immintrin.h>

#endif

namespace {

// A mark every so many lines, or sooner where the lines since the last one hold many bytes: the
// lines of a group are found again by reading its bytes, so a group is kept small both ways. A
// line of that many bytes or more is a group of its own, whose bytes need not be read again.
constexpr std::int64_t kGroupLines = 1024;
constexpr std::int64_t kGroupBytes = 1 << 18;
constexpr std::size_t kBufferBytes = 1 << 18;
// How far back from the end of a file its last page is looked for.
constexpr std::int64_t kLastLinesBytes = 4 << 20;

#if defined(__x86_64__)
// Which of sixteen bytes are CR or LF, one bit each: documents can be long, so many bytes are
// looked at in one step.
unsigned LineEnds16(__m128i block) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
      _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')))));
}

// Which of sixteen bytes are CR, LF or Ctrl+Z.
unsigned Marks16(const char* p) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return LineEnds16(block) |
         static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\x1a'))));
}
#endif

// Where the first CR or LF from k on stands, or have where none does: a group's lines are
// found again at each look at the group (the first page among them).
std::int64_t NextLineEnd(const char* bytes, std::int64_t k, std::int64_t have) {
#if defined(__x86_64__)
  for (; k + 16 <= have; k += 16) {
    const unsigned ends = LineEnds16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k)));
    if (ends != 0) return k + __builtin_ctz(ends);
  }
#endif
  for (; k < have; ++k) {
    if (bytes[k] == '\r' || bytes[k] == '\n') return k;
  }
  return have;
}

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
  lines_ = 0;
  std::vector<Mark>().swap(marks_);
  for (Group& group : groups_) group = Group{};
  nextGroup_ = 0;
  std::vector<char>().swap(buffer_);
  scanned_ = 0;
  lineStart_ = 0;
  lastCr_ = -2;
  lastUnended_ = false;
  textEnd_ = 0;
  complete_ = true;
  error_ = 0;
}

void LineTable::AddLine(std::int64_t end) {
  if (marks_.empty() || lines_ - marks_.back().index >= kGroupLines ||
      lineStart_ - marks_.back().offset >= kGroupBytes || end - lineStart_ >= kGroupBytes) {
    marks_.push_back({lines_, lineStart_});
  }
  ++lines_;
}

void LineTable::Finish(std::int64_t textEnd) {
  complete_ = true;
  textEnd_ = textEnd;
  if (lineStart_ < textEnd) {
    AddLine(textEnd);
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
      AddLine(position);
      if (k + 1 < count && bytes[k + 1] == '\n') {
        lineStart_ = position + 2;
        return 1;
      }
      break;
    default:
      // The LF of a CR LF ends nothing: its CR ended the line.
      if (lastCr_ != position - 1) AddLine(position);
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
// Most stretches of 32 bytes only end lines: those are counted at once, and only where a mark
// falls, a Ctrl+Z is or a line grows long is each line end taken in turn.
__attribute__((target("avx2"))) std::int64_t LineTable::ScanWide(std::int64_t at, const char* bytes,
                                                                 std::int64_t count) {
  std::int64_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const auto lf = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\n'))));
    const auto cr = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r'))));
    const auto end = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\x1a'))));
    const unsigned ends = lf | cr;
    if ((ends | end) == 0) continue;
    const std::int64_t position = at + i;
    const bool lfOfCrBefore = (lf & 1U) != 0 && lastCr_ == position - 1;
    const std::int64_t found = __builtin_popcount(lf) + __builtin_popcount(cr) -
                               __builtin_popcount(cr & (lf >> 1)) - (lfOfCrBefore ? 1 : 0);
    const bool plain = end == 0 && !marks_.empty() &&
                       lines_ + found - 1 - marks_.back().index < kGroupLines &&
                       position + 32 - marks_.back().offset < kGroupBytes &&
                       position + 32 - lineStart_ < kGroupBytes;
    if (!plain) {
      if (!TakeMarks(at, bytes, count, i, ends | end)) return -1;
      continue;
    }
    lines_ += found;
    const int last = 31 - __builtin_clz(ends);
    lineStart_ = position + last + 1;
    if (cr != 0) lastCr_ = position + 31 - __builtin_clz(cr);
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
    // No room for more marks: the document ends with the last line whose group has its mark.
    complete_ = true;
    lines_ = marks_.empty() ? 0 : marks_.back().index;
    textEnd_ = marks_.empty() ? 0 : marks_.back().offset;
    lineStart_ = textEnd_;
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

std::int64_t LineTable::LinesOfGroup(std::size_t mark) const {
  const std::int64_t next = mark + 1 < marks_.size() ? marks_[mark + 1].index : lines_;
  return next - marks_[mark].index;
}

// Where the bytes of a group's lines end: at the next mark, or where the text or the lines
// found so far end.
std::int64_t LineTable::EndOfGroup(std::size_t mark) const {
  if (mark + 1 < marks_.size()) return marks_[mark + 1].offset;
  return complete_ && lastUnended_ ? textEnd_ : lineStart_;
}

const LineTable::Group& LineTable::GroupAt(std::size_t mark) {
  const std::int64_t lines = LinesOfGroup(mark);
  for (const Group& group : groups_) {
    if (group.mark == mark && group.lines == lines) return group;
  }
  Group& group = groups_[nextGroup_];
  nextGroup_ = 1 - nextGroup_;
  group.mark = mark;
  group.lines = lines;
  group.spans.clear();
  group.bytes.clear();
  const std::int64_t begin = marks_[mark].offset;
  const std::int64_t end = EndOfGroup(mark);
  const bool unended = complete_ && lastUnended_ && mark + 1 == marks_.size();
  // Its line ends are where they were when the lines were counted: only the bytes that tell
  // them apart are read again. A file that changed meanwhile gives what it holds now, and
  // lines it no longer has are empty.
  if (lines == 1) {
    char tail[2] = {0, 0};
    const std::int64_t from = std::max(begin, end - 2);
    const std::int64_t got = unended ? 0 : std::max<std::int64_t>(Read(from, tail, end - from), 0);
    std::int64_t lineEnd = end;
    if (!unended && got > 0) {
      lineEnd = end - 1;
      if (got == 2 && tail[0] == '\r' && tail[1] == '\n') lineEnd = end - 2;
    }
    group.spans.push_back({begin, std::max(begin, lineEnd)});
    return group;
  }
  std::vector<char>& bytes = group.bytes;
  bytes.resize(static_cast<std::size_t>(std::min(end - begin, 4 * kGroupBytes)));
  std::int64_t have = 0;
  while (have < static_cast<std::int64_t>(bytes.size())) {
    const std::int64_t got = source_->ReadAt(begin + have, bytes.data() + have,
                                             static_cast<std::int64_t>(bytes.size()) - have);
    if (got <= 0) {
      if (got < 0) error_ = static_cast<int>(-got);
      break;
    }
    have += got;
  }
  group.spans.reserve(static_cast<std::size_t>(lines));
  std::int64_t lineBegin = 0;
  for (std::int64_t k = NextLineEnd(bytes.data(), 0, have);
       k < have && static_cast<std::int64_t>(group.spans.size()) < lines;
       k = NextLineEnd(bytes.data(), lineBegin, have)) {
    group.spans.push_back({begin + lineBegin, begin + k});
    if (bytes[static_cast<std::size_t>(k)] == '\r' && k + 1 < have &&
        bytes[static_cast<std::size_t>(k + 1)] == '\n') {
      ++k;
    }
    lineBegin = k + 1;
  }
  bytes.resize(static_cast<std::size_t>(have));
  if (static_cast<std::int64_t>(group.spans.size()) < lines && lineBegin < have) {
    group.spans.push_back({begin + lineBegin, begin + have});
  }
  while (static_cast<std::int64_t>(group.spans.size()) < lines) {
    group.spans.push_back({begin + have, begin + have});
  }
  return group;
}

LineTable::Span LineTable::SpanOf(std::int64_t number) {
  if (!Exists(number)) return {};
  const std::int64_t index = number - 1;
  const auto mark = std::upper_bound(marks_.begin(), marks_.end(), index,
                                     [](std::int64_t i, const Mark& m) { return i < m.index; }) -
                    1;
  const Group& group = GroupAt(static_cast<std::size_t>(mark - marks_.begin()));
  return group.spans[static_cast<std::size_t>(index - mark->index)];
}

LineTable::Span LineTable::Unfinished() const {
  if (complete_) return {};
  return {lineStart_, std::max(lineStart_, scanned_)};
}

std::vector<LineTable::Span> LineTable::LastLines(int count) {
  std::vector<Span> lines;
  if (!source_ || count <= 0) return lines;
  std::vector<char> bytes;
  for (std::int64_t want = 1 << 16;; want *= 4) {
    const std::int64_t from = std::max<std::int64_t>(size_ - std::min(want, kLastLinesBytes), 0);
    // A file of few bytes is counted as fast as it is read back.
    if (from == 0) return {};
    bytes.resize(static_cast<std::size_t>(size_ - from));
    std::int64_t have = 0;
    while (have < static_cast<std::int64_t>(bytes.size())) {
      const std::int64_t got = source_->ReadAt(from + have, bytes.data() + have,
                                               static_cast<std::int64_t>(bytes.size()) - have);
      if (got <= 0) return {};
      have += got;
    }
    if (std::memchr(bytes.data(), '\x1a', bytes.size()) != nullptr) return {};
    // The bytes before the first line end belong to a line that starts further back.
    lines.clear();
    std::int64_t lineBegin = -1;
    for (std::int64_t k = 0; k < have; ++k) {
      const char c = bytes[static_cast<std::size_t>(k)];
      if (c != '\r' && c != '\n') continue;
      if (lineBegin >= 0) lines.push_back({from + lineBegin, from + k});
      if (c == '\r' && k + 1 < have && bytes[static_cast<std::size_t>(k + 1)] == '\n') ++k;
      lineBegin = k + 1;
    }
    if (lineBegin >= 0 && lineBegin < have) lines.push_back({from + lineBegin, from + have});
    if (static_cast<std::int64_t>(lines.size()) >= count) {
      lines.erase(lines.begin(), lines.end() - count);
      return lines;
    }
    if (want >= kLastLinesBytes) return {};
  }
}

std::int64_t LineTable::LineAt(std::int64_t offset) {
  while (!complete_ && lineStart_ <= offset) FindMore(1 << 20);
  if (lines_ == 0 || offset < 0) return 0;
  if (complete_ && offset >= (lastUnended_ ? textEnd_ : lineStart_)) return 0;
  const auto mark = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                     [](std::int64_t at, const Mark& m) { return at < m.offset; }) -
                    1;
  const Group& group = GroupAt(static_cast<std::size_t>(mark - marks_.begin()));
  const auto line = std::upper_bound(group.spans.begin(), group.spans.end(), offset,
                                     [](std::int64_t at, const Span& s) { return at < s.begin; });
  return mark->index + std::max<std::int64_t>(line - group.spans.begin(), 1);
}
std::int64_t LineTable::Read(std::int64_t offset, char* buffer, std::int64_t count) {
  if (!source_ || offset < 0 || count <= 0) return 0;
  count = std::min(count, size_ - offset);
  if (count <= 0) return 0;
  std::int64_t got = -1;
  for (const Group& group : groups_) {
    if (group.bytes.empty()) continue;
    const std::int64_t from = marks_[group.mark].offset;
    if (offset >= from && offset + count <= from + static_cast<std::int64_t>(group.bytes.size())) {
      std::memcpy(buffer, group.bytes.data() + (offset - from), static_cast<std::size_t>(count));
      got = count;
      break;
    }
  }
  if (got < 0) got = source_->ReadAt(offset, buffer, count);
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
