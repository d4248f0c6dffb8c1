// The emulated PC on a real terminal: shows video memory when the program waits, feeds keys
// and the mouse from the terminal into the BIOS buffer and the mouse driver, sleeps in the
// kernel while nothing happens, and turns SIGTERM and SIGHUP into the program's own end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zebmenu/host/core/internal/screen_host.h"
#include "zebmenu/host/terminal/internal/input_decoder.h"
#include "zebmenu/host/terminal/internal/screen_writer.h"
#include "zebmenu/host/terminal/internal/terminal.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::host::term {

// The screen as the terminal should show it: video memory, the mouse pointer (the cell's
// attribute inverted, as the DOS driver draws it) and the text cursor.
Frame FrameOf(const pc::Machine& machine, Size size);
// The frame to send next: FrameOf with the scrolls made since the last one, taken from video
// memory so that each is sent once.
Frame NextFrame(pc::Machine& machine, Size size);

class TerminalHost final : public ScreenHost {
 public:
  // printer: where LPT1 goes (a file, appended to, a device or a command).
  // erasesInColour, rowMoves: see ScreenWriter.
  TerminalHost(Terminal& terminal, ColourDepth depth, PrinterChoice printer,
               bool erasesInColour = false, RowMoves rowMoves = RowMoves::RegionByCount);
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void ShowScreen(pc::Machine& machine) override;

  // The lines the program left for the console, to be written once the normal screen is
  // back: in their colours, each reset and ended.
  std::string ConsoleText() const;

 private:
  // The terminal is read all the while.
  void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) override;
  // The terminal's bell stands for the speaker.
  void Sound(pc::Machine& machine, int hz, std::int64_t micros) override;
  void HandleNotices(pc::Machine& machine);
  void ReadInput(pc::Machine& machine);
  // Decoded input into the PC; a suspend stops the program there.
  void TakeEvents(pc::Machine& machine, std::vector<InputEvent>& events);
  // Whether the terminal has input to read now.
  bool InputReady() const;
  // Sends the screen if it changed and the frame rate allows (the answer to a key always goes
  // out at once); returns when the next frame
  // may go out if one is waiting, else -1.
  std::int64_t Present(pc::Machine& machine);

  Terminal& terminal_;
  ScreenWriter writer_;
  InputDecoder decoder_;
  std::int64_t lastBytesAt_ = 0;  // when the decoder last got bytes (for its timeouts)
  // When the frames sent so far would have been due at the frame rate (-1: none is held
  // back): a frame the program draws by itself may go one interval before it.
  std::int64_t framesDueAt_ = -1;
  // A key was handed to the program since the last frame: its answer waits for no frame slot.
  bool answering_ = false;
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
  bool away_ = false;      // in the background: nothing is read or drawn
};

}  // namespace zeb::host::term
