// An emulated PC for dialog tests that also remembers the screen as it was the last time the
// program waited for input: a box with buttons is gone again when it returns, so what it
// showed can only be seen that way.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/machine.h"

// Text and colours of a snapshot, 1-based as on screen.
inline std::string TextOf(const Screen& s, int row, int col, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(s[(row - 1) * 80 + col - 1 + i].ch);
  return out;
}
inline int AttrOf(const Screen& s, int row, int col) {
  return s[(row - 1) * 80 + col - 1].attr;
}

class CapturingHost final : public zeb::pc::HostPort {
 public:
  zeb::host::HeadlessHost script;
  Screen seen{};  // the screen the last time the program waited

  void WaitForInput(zeb::pc::Machine& machine, std::int64_t timeoutMicros) override {
    seen = Snapshot(machine.video);
    script.WaitForInput(machine, timeoutMicros);
  }
  void Sleep(zeb::pc::Machine& machine, std::int64_t micros) override {
    script.Sleep(machine, micros);
  }
  std::int64_t NowMicros() override { return script.NowMicros(); }
  zeb::pc::Date Today() override { return script.Today(); }
  void Beep(zeb::pc::Machine& machine, int hz, std::int64_t micros) override {
    script.Beep(machine, hz, micros);
  }
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) override {
    return script.PrinterWrite(bytes, waitMicros);
  }
  void PollInput(zeb::pc::Machine& machine) override { script.PollInput(machine); }
  void ShowScreen(zeb::pc::Machine& machine) override { script.ShowScreen(machine); }
  void ConsoleWrite(std::string_view line, int attr) override { script.ConsoleWrite(line, attr); }
};

// The program state a dialog finds in the running program, over a screen full of a pattern
// so that a window that does not restore exactly what it covered shows.
class DialogPc {
 public:
  explicit DialogPc(int shadowPosition = 4, int shadowWidth = 2, int shadowColour = 8)
      : machine(host, files, zeb::pc::MachineConfig{}), scope_(machine) {
    PrepareUiState();
    UseTestBlock(shadowPosition, shadowWidth, shadowColour);
    NameEscAndReturn();
    FillWithPattern(0);
  }

  zeb::host::HeadlessHost& script() { return host.script; }
  const Screen& seen() const { return host.seen; }
  Screen now() const { return Snapshot(machine.video); }

  CapturingHost host;
  zeb::host::PosixFileSystem files;
  zeb::pc::Machine machine;

 private:
  zeb::pc::MachineScope scope_;
};
