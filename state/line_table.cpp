#include "state/line_table.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Calls at(position) for every CR and LF in bytes, in order. Documents can be long, so
// sixteen bytes are looked at in one step where the processor can.
template <typename Visit>
void ForEachLineEndByte(const std::string& bytes, Visit at) {
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
    while (mask != 0) {
      at(i + static_cast<std::size_t>(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
  }
#endif
  for (; i < size; ++i) {
    if (data[i] == '\n' || data[i] == '\r') at(i);
  }
}

// Rare in documents, so looked for rather than tested byte by byte.
void Blank(std::string& bytes, char c) {
  char* data = bytes.data();
  const std::size_t size = bytes.size();
  for (void* at = std::memchr(data, c, size); at != nullptr;) {
    char* p = static_cast<char*>(at);
    *p = ' ';
    at = std::memchr(p + 1, c, size - static_cast<std::size_t>(p + 1 - data));
  }
}

}  // namespace

void LineTable::Load(std::string fileBytes) {
  Clear();
  bytes_ = std::move(fileBytes);
  if (const void* end = std::memchr(bytes_.data(), '\x1a', bytes_.size())) {
    bytes_.resize(static_cast<std::size_t>(static_cast<const char*>(end) - bytes_.data()));
  }
  Blank(bytes_, '\xa9');
  Blank(bytes_, '\xaa');

  std::size_t start = 0;
  ForEachLineEndByte(bytes_, [&](std::size_t at) {
    // The LF of a CR LF ends nothing: its CR ended the line.
    const bool crLf = bytes_[at] == '\n' && at > 0 && bytes_[at - 1] == '\r';
    if (!crLf) lines_.push_back({start, at});
    start = at + 1;
  });
  if (start < bytes_.size()) lines_.push_back({start, bytes_.size()});
}

void LineTable::Clear() {
  // Swapped out rather than cleared, so that a long document gives its memory back.
  std::string().swap(bytes_);
  std::vector<Span>().swap(lines_);
}

std::string_view LineTable::Line(std::int64_t number) const {
  if (number < 1 || number > Count()) return {};
  const Span& span = lines_[static_cast<std::size_t>(number - 1)];
  return std::string_view(bytes_).substr(span.begin, span.end - span.begin);
}
