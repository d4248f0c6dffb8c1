// The lines of a document as a DOS text reader takes them from a file. The file stays where
// it is: the table keeps a mark every so many lines (where that line starts) and finds the
// lines between two marks by reading them again when they are wanted, so that a document of
// any size opens at once and takes little memory however many lines it has. Lines are counted
// as far as they are asked for, and the rest step by step while nothing else waits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Where the table's bytes come from: an open file, or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to count bytes from offset into buffer: the number read (0 at the end), or a negative
  // error code.
  virtual std::int64_t ReadAt(std::int64_t offset, char* buffer, std::int64_t count) = 0;
};

class LineTable {
 public:
  // A line ends at CR LF, LF or a lone CR, and the first byte 26 (Ctrl+Z) ends the file. A
  // last line without a line end counts when it holds anything. The characters 0xA9 and 0xAA
  // read as blanks. Nothing beyond size is read: a file that grows meanwhile ends where it
  // ended when it was opened.
  void Open(std::unique_ptr<ByteSource> source, std::int64_t size);
  // The same for bytes in memory.
  void Load(std::string fileBytes);
  void Clear();

  // Looks for the lines of about the next `bytes` bytes of the document; true once its end is
  // known.
  bool FindMore(std::int64_t bytes);
  bool Complete() const { return complete_; }
  // The file's size as it was opened.
  std::int64_t Size() const { return size_; }
  // Lines found so far; all of them once Complete().
  std::int64_t KnownCount() const { return lines_; }
  // The number of lines, found to the end first.
  std::int64_t Count();
  // Whether line number (1-based) exists, found as far as that.
  bool Exists(std::int64_t number);

  // Where line number's bytes are in the file, without its line end; empty outside
  // 1 .. Count().
  struct Span {
    std::int64_t begin = 0, end = 0;
    bool operator==(const Span&) const = default;
  };
  Span SpanOf(std::int64_t number);
  // The line being looked at while the table is not complete: its start and the bytes of it
  // looked at so far (empty once complete). Its line number is KnownCount() + 1.
  Span Unfinished() const;
  // The last count lines of the file, oldest first, found by reading back from its end, for
  // a document whose lines are not all counted yet. Empty where that cannot tell them for
  // certain: a Ctrl+Z among the bytes read, a file of no more than count lines, or lines too
  // long to find in a few reads.
  std::vector<Span> LastLines(int count);
  // The number of the line that holds the byte at offset (or whose line end it is); 0 beyond
  // the last line.
  std::int64_t LineAt(std::int64_t offset);
  // Bytes of the document from offset into buffer, as the lines hold them (0xA9 and 0xAA as
  // blanks); fewer than count where the file has fewer now, and a failed read sets the error.
  std::int64_t Read(std::int64_t offset, char* buffer, std::int64_t count);
  // The whole line number as stored; empty outside 1 .. Count().
  std::string Line(std::int64_t number);

  // The last read error's code (0: none); taking it clears it.
  int TakeError() { return std::exchange(error_, 0); }

 private:
  // Where a line starts that begins a group of lines; the lines of a group are found again
  // from there.
  struct Mark {
    std::int64_t index;  // 0-based line number
    std::int64_t offset;
  };
  // The lines of one group as last found, kept while they are asked for.
  struct Group {
    std::size_t mark = static_cast<std::size_t>(-1);
    std::int64_t lines = 0;
    std::vector<Span> spans;
    // Its bytes as read to find its lines, from its mark on: the lines of a page or a scroll
    // are read from here, not from the file one by one.
    std::vector<char> bytes;
  };

  void Scan(std::int64_t at, const char* bytes, std::int64_t count);
  int TakeMark(std::int64_t at, const char* bytes, std::int64_t count, std::int64_t k);
  bool TakeMarks(std::int64_t at, const char* bytes, std::int64_t count, std::int64_t i,
                 unsigned mask);
  std::int64_t ScanWide(std::int64_t at, const char* bytes, std::int64_t count);
  void AddLine(std::int64_t end);
  void Finish(std::int64_t textEnd);
  std::int64_t LinesOfGroup(std::size_t mark) const;
  std::int64_t EndOfGroup(std::size_t mark) const;
  const Group& GroupAt(std::size_t mark);

  std::unique_ptr<ByteSource> source_;
  std::int64_t size_ = 0;
  std::int64_t lines_ = 0;
  std::vector<Mark> marks_;
  Group groups_[2];             // the two groups last asked for
  std::size_t nextGroup_ = 0;   // the one of them to be replaced next
  std::int64_t scanned_ = 0;    // bytes looked at so far
  std::int64_t lineStart_ = 0;  // where the line being looked at starts
  std::int64_t lastCr_ = -2;    // where the last CR was
  bool lastUnended_ = false;    // the last line ends at the end of the text
  std::int64_t textEnd_ = 0;    // known once complete_
  bool complete_ = true;
  int error_ = 0;
  std::vector<char> buffer_;
};
