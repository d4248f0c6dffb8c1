#include "installer/byte_search.h"

#include <cstring>

#include "state/processor.h"

#if defined(__x86_64__)
#include <immintrin.h>

#endif

namespace {

const char* Memmem(const char* haystack, std::size_t size, std::string_view needle) {
  return static_cast<const char*>(memmem(haystack, size, needle.data(), needle.size()));
}

#if defined(__x86_64__)

// The candidates are the places where both the first and the last byte of the needle fit,
// tested 16 or 32 places at a time; only those are compared in full. In the bytes of a
// program that is rarely more than a few in a million, so the search runs at the speed the
// bytes can be loaded. What is left at the end, too short for a full step, goes to memmem.

// Bit b of mask stands for the candidate at + b: the first of them where the whole needle stands,
// or nullptr. Always inlined, so that both loops compile as if it were written out in each.
__attribute__((always_inline)) inline const char* FirstFullMatch(const char* at, unsigned mask,
                                                                 std::string_view needle) {
  for (; mask != 0; mask &= mask - 1) {
    const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
    if (std::memcmp(at + bit + 1, needle.data() + 1, needle.size() - 2) == 0) return at + bit;
  }
  return nullptr;
}

const char* FindBytesSse2(const char* haystack, std::size_t size, std::string_view needle) {
  const std::size_t n = needle.size();
  const __m128i first = _mm_set1_epi8(needle.front());
  const __m128i last = _mm_set1_epi8(needle.back());
  std::size_t i = 0;
  for (; i + 16 + n - 1 <= size; i += 16) {
    const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack + i));
    const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack + i + n - 1));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
    if (const char* hit = FirstFullMatch(haystack + i, mask, needle)) return hit;
  }
  return Memmem(haystack + i, size - i, needle);
}

__attribute__((target("avx2"))) const char* FindBytesAvx2(const char* haystack, std::size_t size,
                                                          std::string_view needle) {
  const std::size_t n = needle.size();
  const __m256i first = _mm256_set1_epi8(needle.front());
  const __m256i last = _mm256_set1_epi8(needle.back());
  std::size_t i = 0;
  for (; i + 32 + n - 1 <= size; i += 32) {
    const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(haystack + i));
    const __m256i atLast =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(haystack + i + n - 1));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(atFirst, first), _mm256_cmpeq_epi8(atLast, last))));
    if (const char* hit = FirstFullMatch(haystack + i, mask, needle)) return hit;
  }
  return Memmem(haystack + i, size - i, needle);
}

#endif

}  // namespace

const char* FindBytes(const char* haystack, std::size_t size, std::string_view needle) {
  if (needle.empty() || needle.size() > size) return nullptr;
  if (needle.size() == 1) {
    return static_cast<const char*>(std::memchr(haystack, needle.front(), size));
  }
#if defined(__x86_64__)
  return HasAvx2() ? FindBytesAvx2(haystack, size, needle) : FindBytesSse2(haystack, size, needle);
#else
  return Memmem(haystack, size, needle);
#endif
}

const char* FindBytesBaseline(const char* haystack, std::size_t size, std::string_view needle) {
  if (needle.empty() || needle.size() > size) return nullptr;
  if (needle.size() == 1) {
    return static_cast<const char*>(std::memchr(haystack, needle.front(), size));
  }
#if defined(__x86_64__)
  return FindBytesSse2(haystack, size, needle);
#else
  return Memmem(haystack, size, needle);
#endif
}
