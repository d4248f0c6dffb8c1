// Turns the bytes a terminal sends into BIOS keys and mouse reports. Knows the forms of
// xterm, tmux, rxvt and the Linux console whatever TERM says; a sequence cut off at the end
// of a read is held for the next one, and one it does not know, or a damaged one, is dropped
// whole, never typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zebmenu/host/core/internal/input_event.h"

namespace zeb::host::term {

class InputDecoder {
 public:
  // Decodes what has arrived; events are appended to out.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // Bytes are held: the start of a sequence, or an ESC that may be one.
  bool holding() const { return !held_.empty(); }
  // Inside a paste: what comes is text until the paste's end.
  bool pasting() const { return pasting_; }
  // Nothing more came in time: a lone ESC is the Esc key (ESC [ and ESC O are Alt+[ and
  // Alt+O); any other unfinished sequence is dropped; a paste has ended.
  void Flush(std::vector<InputEvent>& out);

 private:
  enum class Step { Done, NeedMore };
  // Decodes one key or report from the start of in; consumed tells how many bytes it took.
  Step DecodeOne(std::string_view in, bool final, std::size_t& consumed,
                 std::vector<InputEvent>& out);
  Step DecodePasted(std::string_view in, std::size_t& consumed, std::vector<InputEvent>& out);
  void Run(bool final, std::vector<InputEvent>& out);

  std::string held_;
  bool pasting_ = false;
  bool pastedReturn_ = false;  // the last pasted character was CR, so LF adds nothing
  std::size_t pasted_ = 0;     // bytes of the paste so far
};

}  // namespace zeb::host::term
