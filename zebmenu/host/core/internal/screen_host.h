// What a host that shows the PC's screen and takes its keys and mouse does the same, whatever
// it shows them on: the clock, the printer, the console lines, the input on its way in, and
// the program's pauses and waits, during which the host shows the screen and takes input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zebmenu/host/core/internal/input_queue.h"
#include "zebmenu/host/posix/internal/printer_port.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::host {

class ScreenHost : public pc::HostPort {
 public:
  // printer: where LPT1 goes (a file, appended to, a device or a command).
  explicit ScreenHost(PrinterChoice printer) : printer_(std::move(printer)) {}

  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) final;
  void Sleep(pc::Machine& machine, std::int64_t micros) final;
  std::int64_t NowMicros() final;
  pc::Date Today() final;
  // The tone, then its length waited out; keys the program refused meanwhile are dropped as
  // InputQueue::Beeped says.
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) final;
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) final;
  int PrinterEnd(std::int64_t waitMicros) final;
  void PrinterDrop() final;
  pc::PrintOutcome LastPrint() final;
  void PollInput(pc::Machine& machine) final;
  void ConsoleWrite(std::string_view cp437Line, int attr) final;

 protected:
  // The console lines the program has written, code page 437, each with its attribute.
  using ConsoleLines = std::vector<std::pair<std::string, int>>;
  const ConsoleLines& consoleLines() const { return console_; }
  InputQueue& input() { return input_; }
  // Asks for the program's end, once however often it is called.
  void Terminate();
  bool ending() const { return ending_; }

 private:
  // Until deadline (negative: none) or, with input, until input has been applied; input is
  // taken all the while, as the PC's keyboard interrupt takes keys during a pause.
  virtual void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) = 0;
  // Starts the speaker's tone of hz for micros, or what stands for it.
  virtual void Sound(pc::Machine& machine, int hz, std::int64_t micros) = 0;

  InputQueue input_;
  PrinterPort printer_;
  ConsoleLines console_;
  bool ending_ = false;
};

}  // namespace zeb::host
