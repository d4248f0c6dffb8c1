// The lines of a document as a DOS text reader takes them from a file, kept in one buffer
// with an index of where each line starts: memory grows with the file's size only, and any
// number of lines fits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineTable {
 public:
  // Splits the bytes of a file into lines: a line ends at CR LF, LF or a lone CR, and the
  // first byte 26 (Ctrl+Z) ends the file. A last line without a line end counts when it holds
  // anything. The characters 0xA9 and 0xAA become blanks.
  void Load(std::string fileBytes);
  void Clear();

  std::int64_t Count() const { return static_cast<std::int64_t>(lines_.size()); }
  // Line number (1-based) as stored; empty outside 1 .. Count().
  std::string_view Line(std::int64_t number) const;

 private:
  struct Span {
    std::size_t begin, end;
  };
  std::string bytes_;
  std::vector<Span> lines_;
};
