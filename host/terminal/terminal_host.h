// The emulated PC on a real terminal: shows video memory when the program waits, feeds keys
// and the mouse from the terminal into the BIOS buffer and the mouse driver, sleeps in the
// kernel while nothing happens, and turns SIGTERM and SIGHUP into the program's own end.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "host/terminal/input_decoder.h"
#include "host/terminal/screen_writer.h"
#include "host/terminal/terminal.h"
#include "pc/host_port.h"

namespace host::term {

// The screen as the terminal should show it: video memory, the mouse pointer (the cell's
// attribute inverted, as the DOS driver draws it) and the text cursor.
Frame FrameOf(const pc::Machine& machine, Size size);
// The frame to send next: FrameOf with the scrolls made since the last one, taken from video
// memory so that each is sent once.
Frame NextFrame(pc::Machine& machine, Size size);

class TerminalHost final : public pc::HostPort {
 public:
  // printerPath: where LPT1 goes (a file, appended to, or a device).
  TerminalHost(Terminal& terminal, ColourDepth depth, std::string printerPath);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override;
  pc::Date Today() override;
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override;
  bool PrinterWrite(std::string_view bytes) override;
  void ShowScreen(pc::Machine& machine) override;
  void ConsoleWrite(std::string_view cp437Line, int attr) override;

  // The lines the program left for the console, to be written once the normal screen is
  // back: in their colours, each reset and ended.
  std::string ConsoleText() const;

 private:
  // Waits until deadline (negative: none) or, with input, until input has been applied.
  void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput);
  void HandleNotices(pc::Machine& machine);
  // Moves decoded input into the machine; true when something was applied.
  bool Deliver(pc::Machine& machine);
  void ReadInput();
  // Sends the screen if it changed and the frame rate allows; returns when the next frame
  // may go out if one is waiting, else -1.
  std::int64_t Present(pc::Machine& machine);
  void Terminate();

  Terminal& terminal_;
  ScreenWriter writer_;
  InputDecoder decoder_;
  std::deque<InputEvent> pending_;  // decoded, not yet taken by the machine
  std::int64_t lastBytesAt_ = 0;    // when the decoder last got bytes (for the ESC timeout)
  std::int64_t lastFrameAt_ = -1;
  // What the last frame showed, to tell whether there is anything new to show.
  struct Shown {
    std::uint64_t generation = 0;
    bool blinking = false;
    bool pointer = false;
    int pointerRow = 0, pointerCol = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool shownValid_ = false;
  Size size_;
  bool inputOpen_ = true;  // false once the terminal has hung up
  bool ending_ = false;    // the program's end has been asked for once
  std::string printerPath_;
  int printerFd_ = -1;
  std::vector<std::pair<std::string, int>> console_;
};

}  // namespace host::term
