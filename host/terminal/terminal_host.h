// The emulated PC on a real terminal: shows video memory when the program waits, feeds keys
// and the mouse from the terminal into the BIOS buffer and the mouse driver, sleeps in the
// kernel while nothing happens, and turns SIGTERM and SIGHUP into the program's own end.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "zebmenu/host/posix/printer_port.h"
#include "zebmenu/host/terminal/input_decoder.h"
#include "zebmenu/host/terminal/screen_writer.h"
#include "zebmenu/host/terminal/terminal.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::host::term {

// The screen as the terminal should show it: video memory, the mouse pointer (the cell's
// attribute inverted, as the DOS driver draws it) and the text cursor.
Frame FrameOf(const pc::Machine& machine, Size size);
// The frame to send next: FrameOf with the scrolls made since the last one, taken from video
// memory so that each is sent once.
Frame NextFrame(pc::Machine& machine, Size size);

// Decoded input on its way into the machine, taken as the PC takes keys and mouse moves.
class InputQueue {
 public:
  // What the terminal has sent. Keys that came in one burst (a paste, a held key) go into the
  // BIOS buffer as fast as the program takes them. Ctrl+Break empties the buffer and goes in
  // at once, as the BIOS's keyboard interrupt does, so that the next key read sees it. Of mouse
  // moves in a row only the last is kept.
  void Add(pc::Machine& machine, const std::vector<InputEvent>& events);
  // Moves into the machine what it can take now; true when something was applied, here or by
  // a Ctrl+Break since the last call.
  bool Deliver(pc::Machine& machine);
  // The program has beeped, as it does at a key it refuses, and took no keys meanwhile: those
  // the BIOS buffer has no room for are dropped, as a full buffer drops them on the PC, so
  // that refused keys typed ahead never keep the program busy for longer than fifteen beeps.
  // Mouse reports are kept.
  void Beeped(const pc::Machine& machine);

 private:
  std::deque<InputEvent> pending_;  // decoded, not yet taken by the machine
  int keys_ = 0;                    // the keys among them
  bool broke_ = false;              // a Ctrl+Break has gone in since the last delivery
};

class TerminalHost final : public pc::HostPort {
 public:
  // printer: where LPT1 goes (a file, appended to, or a device).
  // erasesInColour: see ScreenWriter.
  TerminalHost(Terminal& terminal, ColourDepth depth, PrinterChoice printer,
               bool erasesInColour = false);
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override;
  pc::Date Today() override;
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override;
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) override;
  void PollInput(pc::Machine& machine) override;
  void ShowScreen(pc::Machine& machine) override;
  void ConsoleWrite(std::string_view cp437Line, int attr) override;

  // The lines the program left for the console, to be written once the normal screen is
  // back: in their colours, each reset and ended.
  std::string ConsoleText() const;

 private:
  // Waits until deadline (negative: none) or, with input, until input has been applied. The
  // terminal is read all the while, as the PC's keyboard interrupt takes keys during a pause.
  void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput);
  void HandleNotices(pc::Machine& machine);
  void ReadInput(pc::Machine& machine);
  // Sends the screen if it changed and the frame rate allows; returns when the next frame
  // may go out if one is waiting, else -1.
  std::int64_t Present(pc::Machine& machine);
  void Terminate();

  Terminal& terminal_;
  ScreenWriter writer_;
  InputDecoder decoder_;
  InputQueue input_;
  std::int64_t lastBytesAt_ = 0;  // when the decoder last got bytes (for its timeouts)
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
  // The screen's rows the terminal was last asked to make room for, and when.
  int askedRows_ = 0;
  std::int64_t askedAt_ = 0;
  bool inputOpen_ = true;  // false once the terminal has hung up
  bool ending_ = false;    // the program's end has been asked for once
  bool away_ = false;      // in the background: nothing is read or drawn
  PrinterPort printer_;
  std::vector<std::pair<std::string, int>> console_;
};

}  // namespace zeb::host::term
