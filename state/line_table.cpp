#include "state/line_table.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

const char* Find(const std::string& bytes, std::size_t from, std::size_t to, char c) {
  return static_cast<const char*>(std::memchr(bytes.data() + from, c, to - from));
}

}  // namespace

void LineTable::Load(std::string fileBytes) {
  Clear();
  bytes_ = std::move(fileBytes);
  if (const auto end = bytes_.find('\x1a'); end != std::string::npos) bytes_.resize(end);
  for (char& c : bytes_) {
    // 0xA9 and 0xAA, tested as one range so that the loop stays branch-free.
    if (static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 0xA9) < 2) c = ' ';
  }

  const std::size_t size = bytes_.size();
  const bool anyCr = Find(bytes_, 0, size, '\r') != nullptr;
  const auto add = [this](std::size_t from, std::size_t to) {
    starts_.push_back(from);
    ends_.push_back(to);
  };
  std::size_t at = 0;
  while (at < size) {
    const char* lf = Find(bytes_, at, size, '\n');
    const std::size_t stop = lf != nullptr ? static_cast<std::size_t>(lf - bytes_.data()) : size;
    bool endedByCrLf = false;
    if (anyCr) {
      while (const char* cr = Find(bytes_, at, stop, '\r')) {
        const auto where = static_cast<std::size_t>(cr - bytes_.data());
        add(at, where);
        at = where + 1;
        if (at == stop && lf != nullptr) {
          endedByCrLf = true;
          break;
        }
      }
    }
    if (lf != nullptr) {
      if (!endedByCrLf) add(at, stop);
      at = stop + 1;
    } else {
      if (at < size) add(at, size);
      at = size;
    }
  }
}

void LineTable::Clear() {
  // Swapped out rather than cleared, so that a large document gives its memory back.
  std::string().swap(bytes_);
  std::vector<std::size_t>().swap(starts_);
  std::vector<std::size_t>().swap(ends_);
}

std::string_view LineTable::Line(std::int64_t number) const {
  if (number < 1 || number > Count()) return {};
  const auto index = static_cast<std::size_t>(number - 1);
  return std::string_view(bytes_).substr(starts_[index], ends_[index] - starts_[index]);
}
