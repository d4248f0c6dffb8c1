// Which line of a document holds one of the search words: letters compared as capitals (the
// code page's accented ones too), the words as alternatives, the whole expanded line looked
// at (also beyond what the screen shows). Plain text is looked through as it lies in the file,
// many bytes at a step; only lines with run-length coding are expanded, piece by piece.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/line_table.h"

class WordMatcher {
 public:
  // The words in capitals; empty ones match nothing.
  explicit WordMatcher(const std::vector<std::string>& words);
  // The number of the first line from first on that holds a word; 0 when none does, -1 when
  // stop (asked between steps of the search) said to stop first.
  std::int64_t NextHit(LineTable& table, std::int64_t first,
                       const std::function<bool()>& stop = {}) const;

 private:
  struct Word {
    std::string text;
    std::size_t key;  // the letter looked for first: the one likely to be rarest
  };
  template <typename NextPiece>
  bool PiecesHold(NextPiece next) const;
  bool CodedLineHolds(LineTable& table, LineTable::Span span, const std::function<bool()>& stop,
                      bool& stopped) const;
  bool CodedTextHolds(std::string_view coded) const;
  bool AnyKey(const char* data, std::size_t size) const;
  std::int64_t HitInBlock(LineTable& table, std::int64_t at, const char* data,
                          std::size_t size) const;
  static std::size_t NextLineEnd(const char* data, std::size_t from, std::size_t size);
  bool RawMatchAt(const char* data, std::size_t size, std::size_t q) const;
  std::size_t NextMark(const char* data, std::size_t from, std::size_t size) const;

  std::array<char, 256> map_{};  // a byte as compared: 0xA9 and 0xAA blank, then the capital
  std::array<std::uint8_t, 256> marks_{};  // which words' key letter a byte can be, kControl
  std::vector<Word> words_;
  std::vector<char> keyBytes_;  // every byte that marks_ gives a word's bit
  std::size_t longest_ = 0;
};
