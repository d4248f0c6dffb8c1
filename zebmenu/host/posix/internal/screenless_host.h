// The PC of a command that answers on standard output and standard error: nothing to show,
// no input ever, no speaker and no printer; pauses take real time.
#pragma once

#include "zebmenu/pc/host_port.h"

namespace zeb::host {

class ScreenlessHost final : public pc::HostPort {
 public:
  // Waiting for input that cannot come ends the run (ProgramEnd) instead of hanging.
  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override;
  pc::Date Today() override;
  void Beep(pc::Machine&, int, std::int64_t) override {}
  std::int64_t PrinterWrite(std::string_view, std::int64_t) override { return -1; }
  void ShowScreen(pc::Machine&) override {}
  void ConsoleWrite(std::string_view, int) override {}
};

}  // namespace zeb::host
