// A document line's text: its run-length coding expanded only as far as it is needed, so
// that a line that would expand to gigabytes costs no more than the screen or the search takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/line_table.h"

// Expands whole units of coded onto the end of out until out holds maxChars characters or
// more; a run longer than runCap gives runCap characters. Returns the bytes of coded used: an
// unfinished unit at its end, and whatever follows once out is full, are left.
std::size_t ExpandUnits(std::string_view coded, std::string& out, std::size_t maxChars,
                        std::size_t runCap);

// One line's expanded text piece by piece, read from the table as it goes.
class ExpandedPieces {
 public:
  ExpandedPieces(LineTable& table, LineTable::Span span, std::size_t runCap);
  // The next piece into out (replacing what it held); false once the line is through.
  bool Next(std::string& out);

 private:
  LineTable& table_;
  std::int64_t at_;
  std::int64_t end_;
  std::size_t runCap_;
  std::string coded_;  // read, not yet expanded
};

// Line number of the table, expanded into out as far as maxChars characters (all of it
// when the line gives fewer); empty outside the document.
void ExpandLinePrefix(LineTable& table, std::int64_t number, std::string& out,
                      std::size_t maxChars);
// The bytes of span expanded the same way.
void ExpandSpanPrefix(LineTable& table, LineTable::Span span, std::string& out,
                      std::size_t maxChars);
