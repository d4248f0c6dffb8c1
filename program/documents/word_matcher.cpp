#include "documents/word_matcher.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "documents/line_text.h"
#include "zebmenu/pc/cp437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace zeb;

namespace {

// A byte below 32 other than CR and LF: a run-length count, or Ctrl+Z, which ends the text.
constexpr std::uint8_t kControl = 0x80;
constexpr std::size_t kBlockBytes = 1 << 20;
// How much of a coded line is expanded at a time.
constexpr std::size_t kPieceChars = 1 << 16;

// How common a capital is in German text; a word is first looked for by its rarest one.
int Rarity(char c) {
  static constexpr std::string_view kByFrequency = "ENISRATDHULCGMOBWFKZPVJYXQ";
  if (c == ' ') return -1;
  const auto at = kByFrequency.find(c);
  return at == std::string_view::npos ? static_cast<int>(kByFrequency.size())
                                      : static_cast<int>(at);
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

WordMatcher::WordMatcher(const std::vector<std::string>& words) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b == 0xA9 || b == 0xAA ? ' ' : b);
    map_[static_cast<std::size_t>(b)] = static_cast<char>(pc::Cp437Upper(byte));
    if (b < 32 && b != '\r' && b != '\n') marks_[static_cast<std::size_t>(b)] = kControl;
  }
  for (const std::string& text : words) {
    // No line holds a line end or Ctrl+Z: a word with one matches nothing.
    if (text.empty() || text.find_first_of("\r\n\x1a") != std::string::npos) continue;
    std::size_t key = 0;
    for (std::size_t k = 1; k < text.size(); ++k) {
      if (Rarity(text[k]) > Rarity(text[key])) key = k;
    }
    const auto bit = static_cast<std::uint8_t>(1U << words_.size());
    for (int b = 0; b < 256; ++b) {
      if (map_[static_cast<std::size_t>(b)] != text[key]) continue;
      if ((marks_[static_cast<std::size_t>(b)] & ~kControl) == 0) {
        keyBytes_.push_back(static_cast<char>(b));
      }
      marks_[static_cast<std::size_t>(b)] |= bit;
    }
    words_.push_back({text, key});
    longest_ = std::max(longest_, text.size());
  }
}

// The first position from `from` on whose byte is a word's key letter or a control byte.
std::size_t WordMatcher::NextMark(const char* data, std::size_t from, std::size_t size) const {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i below32 = _mm_set1_epi8(31);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  __m128i keys[8];
  const std::size_t keyCount = std::min<std::size_t>(keyBytes_.size(), 8);
  for (std::size_t k = 0; k < keyCount; ++k) keys[k] = _mm_set1_epi8(keyBytes_[k]);
  if (keyBytes_.size() <= 8) {
    for (; i + 16 <= size; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      __m128i hits =
          _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                           _mm_cmpeq_epi8(_mm_max_epu8(block, below32), below32));
      for (std::size_t k = 0; k < keyCount; ++k) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, keys[k]));
      }
      const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
      if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
  }
#endif
  for (; i < size; ++i) {
    if (marks_[static_cast<std::uint8_t>(data[i])] != 0) return i;
  }
  return size;
}

bool WordMatcher::RawMatchAt(const char* data, std::size_t size, std::size_t q) const {
  const std::uint8_t bits = marks_[static_cast<std::uint8_t>(data[q])];
  for (std::size_t w = 0; w < words_.size(); ++w) {
    if ((bits & (1U << w)) == 0) continue;
    const Word& word = words_[w];
    if (q < word.key || q - word.key + word.text.size() > size) continue;
    const char* at = data + q - word.key;
    std::size_t k = 0;
    while (k < word.text.size() && map_[static_cast<std::uint8_t>(at[k])] == word.text[k]) ++k;
    if (k == word.text.size()) return true;
  }
  return false;
}

// Whether the expanded, capitalised text of pieces holds a word; the end of one piece stays
// for a word that starts there.
template <typename NextPiece>
bool WordMatcher::PiecesHold(NextPiece next) const {
  std::string window;
  std::string piece;
  while (next(piece)) {
    if (window.size() >= longest_) window.erase(0, window.size() - (longest_ - 1));
    for (const char c : piece) window += map_[static_cast<std::uint8_t>(c)];
    for (const Word& word : words_) {
      if (window.find(word.text) != std::string::npos) return true;
    }
  }
  return false;
}

bool WordMatcher::CodedLineHolds(LineTable& table, LineTable::Span span,
                                 const std::function<bool()>& stop, bool& stopped) const {
  // A run longer than two words' length matches no more than one of that length does.
  ExpandedPieces pieces(table, span, 2 * longest_);
  return PiecesHold([&](std::string& piece) {
    if (stop && stop()) {
      stopped = true;
      return false;
    }
    return pieces.Next(piece);
  });
}

bool WordMatcher::CodedTextHolds(std::string_view coded) const {
  return PiecesHold([&](std::string& piece) {
    piece.clear();
    const std::size_t used = ExpandUnits(coded, piece, kPieceChars, 2 * longest_);
    coded.remove_prefix(used);
    return used > 0;
  });
}

// Whether any byte of data could be a word's key letter: where none is, no line there holds a
// word, coded or not.
bool WordMatcher::AnyKey(const char* data, std::size_t size) const {
  std::size_t i = 0;
#if defined(__SSE2__)
  if (keyBytes_.size() <= 8) {
    __m128i keys[8];
    const std::size_t keyCount = keyBytes_.size();
    for (std::size_t k = 0; k < keyCount; ++k) keys[k] = _mm_set1_epi8(keyBytes_[k]);
    for (; i + 64 <= size; i += 64) {
      __m128i hits = _mm_setzero_si128();
      for (std::size_t part = 0; part < 64; part += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + part));
        for (std::size_t k = 0; k < keyCount; ++k) {
          hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, keys[k]));
        }
      }
      if (_mm_movemask_epi8(hits) != 0) return true;
    }
  }
#endif
  for (; i < size; ++i) {
    if ((marks_[static_cast<std::uint8_t>(data[i])] & ~kControl) != 0) return true;
  }
  return false;
}

std::int64_t WordMatcher::NextHit(LineTable& table, std::int64_t first,
                                  const std::function<bool()>& stop) const {
  if (words_.empty() || !table.Exists(first)) return 0;
  std::int64_t at = table.SpanOf(first).begin;
  // No more room than the rest of the document takes.
  const auto blockBytes = static_cast<std::size_t>(std::min<std::int64_t>(
      static_cast<std::int64_t>(kBlockBytes), std::max<std::int64_t>(table.Size() - at, 1)));
  std::vector<char> block(blockBytes);
  for (;;) {
    if (stop && stop()) return -1;
    const std::int64_t got = table.Read(at, block.data(), static_cast<std::int64_t>(blockBytes));
    if (got <= 0) return 0;
    const char* data = block.data();
    auto size = static_cast<std::size_t>(got);
    // Whole lines only: the line that runs past the block is read again with the next one.
    if (at + got < table.Size()) {
      std::size_t end = size;
      while (end > 0 && !IsLineEnd(data[end - 1])) --end;
      if (end == 0) {
        // One line longer than the block: looked at by itself.
        const std::int64_t number = table.LineAt(at);
        if (number == 0) return 0;
        bool stopped = false;
        if (CodedLineHolds(table, table.SpanOf(number), stop, stopped)) return number;
        if (stopped) return -1;
        if (!table.Exists(number + 1)) return 0;
        at = table.SpanOf(number + 1).begin;
        continue;
      }
      size = end;
    }
    // The text ends at a Ctrl+Z; what comes before it is looked through all the same.
    const void* textEnd = std::memchr(data, '\x1a', size);
    if (textEnd != nullptr)
      size = static_cast<std::size_t>(static_cast<const char*>(textEnd) - data);
    const std::int64_t hit = HitInBlock(table, at, data, size);
    if (hit != 0 || textEnd != nullptr) return hit;
    at += static_cast<std::int64_t>(size);
    if (at >= table.Size()) return 0;
  }
}

// The first line of the whole lines in data (which start at the document's offset at) that
// holds a word; 0 when none does.
std::int64_t WordMatcher::HitInBlock(LineTable& table, std::int64_t at, const char* data,
                                     std::size_t size) const {
  if (!AnyKey(data, size)) return 0;
  // Where the last key letter was that did not start a word as the bytes lie: in a coded line
  // the runs may still make one of it.
  std::size_t lastKey = 0;
  bool keySeen = false;
  std::size_t i = 0;
  for (;;) {
    const std::size_t q = NextMark(data, i, size);
    if (q == size) return 0;
    const bool control = (marks_[static_cast<std::uint8_t>(data[q])] & kControl) != 0;
    const bool raw = !control && RawMatchAt(data, size, q);
    if (!control && !raw) {
      lastKey = q;
      keySeen = true;
      i = q + 1;
      continue;
    }
    std::size_t lineBegin = q;
    while (lineBegin > 0 && !IsLineEnd(data[lineBegin - 1])) --lineBegin;
    const std::size_t lineEnd = NextLineEnd(data, q, size);
    const auto isControl = [&](char c) {
      return (marks_[static_cast<std::uint8_t>(c)] & kControl) != 0;
    };
    if (raw && std::none_of(data + lineBegin, data + lineEnd, isControl)) {
      return table.LineAt(at + static_cast<std::int64_t>(lineBegin));
    }
    // A coded line: expanded only when it holds a key letter somewhere (which may itself be a
    // control byte, in a word that holds one).
    const auto isKey = [&](char c) {
      return (marks_[static_cast<std::uint8_t>(c)] & ~kControl) != 0;
    };
    bool hasKey = raw || isKey(data[q]) || (keySeen && lastKey >= lineBegin);
    for (std::size_t p = NextMark(data, q + 1, lineEnd); !hasKey && p < lineEnd;
         p = NextMark(data, p + 1, lineEnd)) {
      hasKey = isKey(data[p]);
    }
    if (hasKey && CodedTextHolds(std::string_view(data + lineBegin, lineEnd - lineBegin))) {
      return table.LineAt(at + static_cast<std::int64_t>(lineBegin));
    }
    i = lineEnd;
  }
}

// The first CR or LF from `from` on, or size.
std::size_t WordMatcher::NextLineEnd(const char* data, std::size_t from, std::size_t size) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (i < size && !IsLineEnd(data[i])) ++i;
  return i;
}
