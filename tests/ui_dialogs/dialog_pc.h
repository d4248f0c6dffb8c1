// An emulated PC for dialog tests that also remembers the screen as it was the last time the
// program waited for input: a box with buttons is gone again when it returns, so what it
// showed can only be seen that way.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/headless/headless_host.h"
#include "host/posix/posix_file_system.h"
#include "pc/machine.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/windows.h"

using Screen = std::array<pc::Cell, pc::Video::kRows * pc::Video::kCols>;

inline Screen Snapshot(const pc::Video& video) {
  Screen screen;
  for (int r = 0; r < pc::Video::kRows; ++r) {
    for (int c = 0; c < pc::Video::kCols; ++c) screen[r * pc::Video::kCols + c] = video.At(r, c);
  }
  return screen;
}

// Text and colours of a snapshot, 1-based as on screen.
inline std::string TextOf(const Screen& s, int row, int col, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(s[(row - 1) * 80 + col - 1 + i].ch);
  return out;
}
inline int AttrOf(const Screen& s, int row, int col) {
  return s[(row - 1) * 80 + col - 1].attr;
}

class CapturingHost final : public pc::HostPort {
 public:
  host::HeadlessHost script;
  Screen seen{};  // the screen the last time the program waited

  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override {
    seen = Snapshot(machine.video);
    script.WaitForInput(machine, timeoutMicros);
  }
  void Sleep(pc::Machine& machine, std::int64_t micros) override { script.Sleep(machine, micros); }
  std::int64_t NowMicros() override { return script.NowMicros(); }
  pc::Date Today() override { return script.Today(); }
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override {
    script.Beep(machine, hz, micros);
  }
  void PrinterWrite(std::string_view bytes) override { script.PrinterWrite(bytes); }
  void ConsoleWrite(std::string_view line, int attr) override { script.ConsoleWrite(line, attr); }
};

// A 53-byte attribute block: marker, six level records, shadow position, width and colour.
inline std::string TestBlock(int shadowPosition, int shadowWidth, int shadowColour) {
  std::string block = std::string("KALI") + "DORO";
  for (int level = 0; level <= 5; ++level) {
    block += static_cast<char>(level % 5 + 1);  // frame style
    for (int k = 2; k <= 7; ++k) block += static_cast<char>(0x10 * (level + 1) + k);
  }
  block += static_cast<char>(shadowPosition);
  block += static_cast<char>(shadowWidth);
  block += static_cast<char>(shadowColour);
  return block;
}

// The program state a dialog finds in the running program, over a screen full of a pattern
// so that a window that does not restore exactly what it covered shows.
class DialogPc {
 public:
  explicit DialogPc(int shadowPosition = 4, int shadowWidth = 2, int shadowColour = 8)
      : machine(host, files, pc::MachineConfig{}), scope_(machine) {
    ResetProgramState();
    ToolkitInit();
    S.FieldSep = "|";
    S.WorkingBlock = TestBlock(shadowPosition, shadowWidth, shadowColour);
    S.shadowPosition = shadowPosition;
    S.shadowWidth = shadowWidth;
    S.shadowColour = shadowColour;
    S.ScreenLines = S.StartLines = 25;
    S.WinRow[0] = 0;
    S.WinCol[0] = 0;
    S.WinHeight[0] = 27;
    S.WinWidth[0] = 82;
    SelectWindow(0);
    S.KeyNames[1] = std::string("\x1b\0ESC", 5);
    S.KeyNames[2] = std::string("\r\0RETURN", 8);
    for (int row = 1; row <= 50; ++row) {
      std::string pattern;
      for (int col = 1; col <= 80; ++col) pattern += static_cast<char>('a' + (row + col) % 26);
      PrintAt(row, 1, pattern, row % 16 + 0x10);
    }
  }

  host::HeadlessHost& script() { return host.script; }
  const Screen& seen() const { return host.seen; }
  Screen now() const { return Snapshot(machine.video); }

  CapturingHost host;
  host::PosixFileSystem files;
  pc::Machine machine;

 private:
  pc::MachineScope scope_;
};
