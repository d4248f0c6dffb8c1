/*
 * Turns pauses and waits into deadlines on the monotonic clock for the derived host's Wait, while
 * printing goes to the printer port and console lines gather for the derived host to read.
 */
#include "zebmenu/host/core/internal/screen_host.h"

#include <algorithm>

#include "zebmenu/host/posix/internal/clock.h"
#include "zebmenu/pc/program_end.h"

namespace zeb::host {

void ScreenHost::WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) {
  // Any negative timeout becomes -1, no deadline; 0 gives a deadline already reached, which is how
  // PollInput looks without waiting.
  Wait(machine, timeoutMicros < 0 ? -1 : NowMicros() + timeoutMicros, true);
}

void ScreenHost::Sleep(pc::Machine& machine, std::int64_t micros) {
  Wait(machine, NowMicros() + std::max<std::int64_t>(micros, 0), false);
}

std::int64_t ScreenHost::NowMicros() {
  return MonotonicMicros();
}

pc::Date ScreenHost::Today() {
  return LocalDate();
}

void ScreenHost::Beep(pc::Machine& machine, int hz, std::int64_t micros) {
  Sound(machine, hz, micros);
  Sleep(machine, micros);
  // Last, since Wait still takes input during the tone and those keys count as refused too.
  input_.Beeped(machine);
}

std::int64_t ScreenHost::PrinterWrite(std::string_view bytes, std::int64_t waitMicros) {
  return printer_.Write(bytes, waitMicros);
}

int ScreenHost::PrinterEnd(std::int64_t waitMicros) {
  return printer_.End(waitMicros);
}

void ScreenHost::PrinterDrop() {
  printer_.Drop();
}

pc::PrintOutcome ScreenHost::LastPrint() {
  return printer_.LastPrint();
}

void ScreenHost::PollInput(pc::Machine& machine) {
  WaitForInput(machine, 0);
}

void ScreenHost::ConsoleWrite(std::string_view cp437Line, int attr) {
  console_.emplace_back(std::string(cp437Line), attr);
}

void ScreenHost::Terminate() {
  if (ending_) return;
  // Set first, so that a call made from within EndProgram returns at once.
  ending_ = true;
  pc::EndProgram();
}

}  // namespace zeb::host
