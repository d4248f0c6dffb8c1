// The terminal's bytes through the input decoder: however a read cuts them, the keys and
// mouse reports are those of the bytes arriving at once.
//
// Input: the number of cuts (low three bits) and that many cut lengths, then the bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "zebmenu/host/terminal/internal/input_decoder.h"

using namespace zeb;

namespace {

using fuzz::Require;
using host::InputEvent;
using host::term::InputDecoder;

std::vector<InputEvent> Decode(const std::vector<std::string_view>& reads) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  for (const std::string_view read : reads) decoder.Feed(read, events);
  decoder.Flush(events);
  Require(!decoder.holding(), "nothing is held after the flush");
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int cutCount = in.Byte() & 7;
  std::vector<std::size_t> cuts;
  for (int i = 0; i < cutCount; ++i) cuts.push_back(in.Byte());
  const std::string bytes = in.Rest();
  const std::string_view all(bytes);

  const std::vector<InputEvent> whole = Decode({all});

  std::vector<std::string_view> reads;
  std::size_t at = 0;
  for (const std::size_t length : cuts) {
    const std::string_view read = all.substr(std::min(at, all.size()), length);
    reads.push_back(read);
    at += read.size();
  }
  reads.push_back(all.substr(std::min(at, all.size())));
  Require(Decode(reads) == whole, "reads cut anywhere decode as the whole");

  std::vector<std::string_view> bytewise;
  for (std::size_t i = 0; i < all.size(); ++i) bytewise.push_back(all.substr(i, 1));
  Require(Decode(bytewise) == whole, "a byte at a time decodes as the whole");
  return 0;
}
