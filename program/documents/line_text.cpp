/*
 * Turns the run-length coded bytes of document lines into text. ExpandUnits decodes whole units
 * only; its callers read from the table, drop the bytes it used and keep the rest at the front of
 * their buffer, so that a unit cut by one read is completed by the next. ExpandedPieces goes
 * through a whole line, while the prefix functions stop at a character limit.
 */
#include "documents/line_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "state/run_length.h"

namespace {

constexpr std::size_t kPieceBytes = 1 << 16;

}  // namespace

std::size_t ExpandUnits(std::string_view coded, std::string& out, std::size_t maxChars,
                        std::size_t runCap) {
  const char* const begin = coded.data();
  const char* p = begin;
  const char* const end = p + coded.size();
  while (p < end && out.size() < maxChars) {
    const std::size_t room = maxChars - out.size();
    // Plain text is taken only as far as there is room, but a run starting right there is still
    // expanded whole, so out can pass maxChars.
    const char* count = NextRunCount(p, static_cast<std::size_t>(end - p) <= room ? end : p + room);
    out.append(p, static_cast<std::size_t>(count - p));
    p = count;
    if (p == end || !IsRunCount(*p)) continue;
    // A count byte 2 takes the count from the byte after it; the others are the count.
    const std::ptrdiff_t unit = *p == 2 ? 3 : 2;
    if (end - p < unit) break;
    // Bytes 2, 200, 'x' with runCap 80 give 80 times 'x' and use 3 bytes. Without the unsigned
    // cast, 200 would turn negative where char is signed.
    const std::size_t n = static_cast<std::uint8_t>(unit == 3 ? p[1] : p[0]);
    out.append(std::min(n, runCap), p[unit - 1]);
    p += unit;
  }
  return static_cast<std::size_t>(p - begin);
}

ExpandedPieces::ExpandedPieces(LineTable& table, LineTable::Span span, std::size_t runCap)
    : table_(table), at_(span.begin), end_(span.end), runCap_(runCap) {}

bool ExpandedPieces::Next(std::string& out) {
  out.clear();
  // A run with count 0 uses bytes but gives no text, so the loop goes on rather than return an
  // empty piece.
  while (out.empty()) {
    if (at_ < end_ && coded_.size() < kPieceBytes) {
      const std::size_t kept = coded_.size();
      const auto want = std::min<std::int64_t>(end_ - at_, static_cast<std::int64_t>(kPieceBytes));
      coded_.resize(kept + static_cast<std::size_t>(want));
      const std::int64_t got = table_.Read(at_, coded_.data() + kept, want);
      coded_.resize(kept + static_cast<std::size_t>(got));
      // A file that lost its end meanwhile ends the line where its bytes end.
      at_ = got > 0 ? at_ + got : end_;
    }
    if (coded_.empty()) return false;
    const std::size_t used = ExpandUnits(coded_, out, kPieceBytes, runCap_);
    coded_.erase(0, used);
    // What is left of a line through is an unfinished unit: it shows nothing.
    if (at_ >= end_ && used == 0) coded_.clear();
  }
  return true;
}

void ExpandLinePrefix(LineTable& table, std::int64_t number, std::string& out,
                      std::size_t maxChars) {
  out.clear();
  if (!table.Exists(number)) return;
  ExpandSpanPrefix(table, table.SpanOf(number), out, maxChars);
}

void ExpandSpanPrefix(LineTable& table, LineTable::Span span, std::string& out,
                      std::size_t maxChars) {
  out.clear();
  // A line that fits the screen is read in one go; a longer one piece by piece.
  std::string coded(
      static_cast<std::size_t>(std::clamp<std::int64_t>(span.end - span.begin, 0, 4096)), '\0');
  std::int64_t at = span.begin;
  std::size_t kept = 0;
  while (out.size() < maxChars) {
    const auto want =
        std::min<std::int64_t>(span.end - at, static_cast<std::int64_t>(coded.size() - kept));
    const std::int64_t got = want > 0 ? table.Read(at, coded.data() + kept, want) : 0;
    at = got > 0 ? at + got : span.end;
    const std::size_t filled = kept + static_cast<std::size_t>(got);
    if (filled == 0) break;
    const std::size_t used = ExpandUnits(std::string_view(coded.data(), filled), out, maxChars,
                                         std::numeric_limits<std::size_t>::max());
    kept = filled - used;
    std::memmove(coded.data(), coded.data() + used, kept);
    // Bytes left at the end of the span get another round; if that uses none, they are an
    // unfinished unit and are dropped.
    if (at >= span.end && (used == 0 || kept == 0)) break;
  }
  // With maxChars 80, 79 characters and then a run of 10 make 89, cut to 80 here.
  if (out.size() > maxChars) out.resize(maxChars);
}
