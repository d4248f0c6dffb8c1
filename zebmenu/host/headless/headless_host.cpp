/*
 * Plays a script in place of a user: the chained calls queue steps, and a WaitForInput takes the
 * first one, applies it to the machine and moves the virtual clock. Pauses, beeps and the
 * simulated printer add to that same clock, so no real time is waited out. A print write is cut
 * down by speed, then stall, then room. HeadlessPc joins the host to a machine and reads its
 * screen back.
 */
#include "zebmenu/host/headless/headless_host.h"

#include <algorithm>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"

namespace zeb::host {

HeadlessHost& HeadlessHost::Key(pc::Key key) {
  steps_.push_back(Step{Step::Kind::Key, key});
  return *this;
}

HeadlessHost& HeadlessHost::Keys(std::initializer_list<pc::Key> keys) {
  for (const pc::Key key : keys) Key(key);
  return *this;
}

HeadlessHost& HeadlessHost::Type(std::string_view text) {
  for (const char c : text) Key(pc::keys::Typed(static_cast<std::uint8_t>(c)));
  return *this;
}

HeadlessHost& HeadlessHost::MoveTo(int row, int col) {
  Step step{Step::Kind::Move};
  step.row = row;
  step.col = col;
  steps_.push_back(step);
  return *this;
}

HeadlessHost& HeadlessHost::LeftDown() {
  Step step{Step::Kind::Left};
  step.down = true;
  steps_.push_back(step);
  return *this;
}

HeadlessHost& HeadlessHost::LeftUp() {
  steps_.push_back(Step{Step::Kind::Left});
  return *this;
}

HeadlessHost& HeadlessHost::RightDown() {
  Step step{Step::Kind::Right};
  step.down = true;
  steps_.push_back(step);
  return *this;
}

HeadlessHost& HeadlessHost::RightUp() {
  steps_.push_back(Step{Step::Kind::Right});
  return *this;
}

HeadlessHost& HeadlessHost::Wheel(int notches) {
  Step step{Step::Kind::Wheel};
  step.notches = notches;
  steps_.push_back(step);
  return *this;
}

HeadlessHost& HeadlessHost::Click(int row, int col) {
  return MoveTo(row, col).LeftDown().LeftUp();
}

HeadlessHost& HeadlessHost::RightClick(int row, int col) {
  return MoveTo(row, col).RightDown().RightUp();
}

HeadlessHost& HeadlessHost::Idle(std::int64_t micros) {
  Step step{Step::Kind::Idle};
  step.micros = micros;
  steps_.push_back(step);
  return *this;
}

void HeadlessHost::WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) {
  // Counted before the script is checked, so the wait that throws ScriptEnded is in waits() too.
  ++waits_;
  if (steps_.empty()) throw ScriptEnded{};
  const Step step = steps_.front();
  steps_.pop_front();
  switch (step.kind) {
    case Step::Kind::Key:
      machine.keyboard.Push(step.key);
      break;
    case Step::Kind::Move:
      // The script counts cells from 1, the mouse from 0: MoveTo(1, 1) lands on cell 0, 0.
      machine.mouse.HostMoveToCell(step.row - 1, step.col - 1);
      break;
    case Step::Kind::Left:
      machine.mouse.HostLeft(step.down);
      break;
    case Step::Kind::Right:
      machine.mouse.HostRight(step.down);
      break;
    case Step::Kind::Wheel:
      machine.mouse.HostWheel(step.notches);
      break;
    case Step::Kind::Idle:
      // The whole idle step passes even when it is longer than the timeout, and the wait returns
      // with no event.
      now_ += step.micros;
      return;
  }
  // An event arrives a moment later than the wait began, never beyond its limit.
  now_ += timeoutMicros >= 0 && timeoutMicros < 1000 ? timeoutMicros : 1000;
}

std::int64_t HeadlessHost::PrinterWrite(std::string_view bytes, std::int64_t waitMicros) {
  printer_.fault = pc::PrinterFault::None;
  std::size_t taken = bytes.size();
  if (printerSpeed_ > 0) {
    // Bytes that fit into the wait: at 1000 a second, 50000 microseconds make 50, and the clock
    // then moves on by 50000. At least one is allowed, so a wait of 0 still gets on.
    const std::int64_t inTime = std::max<std::int64_t>(waitMicros, 0) * printerSpeed_ / 1000000;
    taken =
        std::min<std::size_t>(taken, static_cast<std::size_t>(std::max<std::int64_t>(inTime, 1)));
    now_ += static_cast<std::int64_t>(taken) * 1000000 / printerSpeed_;
  }
  if (printerStall_ >= 0) {
    // Room left before the stall: 100 allowed with 80 printed leaves 20. Once it is used up, a
    // write returns 0, not a failure.
    const auto room = static_cast<std::size_t>(
        std::max<std::int64_t>(printerStall_ - static_cast<std::int64_t>(printed_.size()), 0));
    taken = std::min(taken, room);
    if (taken == 0) now_ += std::max<std::int64_t>(waitMicros, 0);  // waited for in vain
  }
  if (printerRoom_ >= 0) {
    // The write that uses up the room still succeeds in part: with room for 10, 15 bytes give 10,
    // and only a later write that has bytes to place fails.
    if (printerRoom_ == 0 && taken > 0) {  // full: it takes nothing more
      printer_.fault = pc::PrinterFault::Full;
      return -1;
    }
    taken = std::min<std::size_t>(taken, static_cast<std::size_t>(printerRoom_));
    printerRoom_ -= static_cast<std::int64_t>(taken);
  }
  printed_.append(bytes.substr(0, taken));
  return static_cast<std::int64_t>(taken);
}

int HeadlessHost::PrinterEnd(std::int64_t waitMicros) {
  if (endHangs_) {
    now_ += std::max<std::int64_t>(waitMicros, 0);  // waited for in vain
    return 0;
  }
  // Only fault and status are copied, so the name and intoFile set by NamePrinter stay.
  printer_.fault = endFault_.fault;
  printer_.status = endFault_.status;
  return printer_.fault == pc::PrinterFault::None ? 1 : -1;
}

HeadlessHost& HeadlessHost::KeyWhilePrinting(pc::Key key, std::int64_t afterBytes) {
  lateKeys_.push_back(LateKey{key, afterBytes});
  return *this;
}

void HeadlessHost::PollInput(pc::Machine& machine) {
  // Keys go in the order they were added: one whose byte count is not reached holds back those
  // behind it.
  while (!lateKeys_.empty() &&
         static_cast<std::int64_t>(printed_.size()) >= lateKeys_.front().afterBytes) {
    machine.keyboard.Push(lateKeys_.front().key);
    lateKeys_.pop_front();
  }
}

void HeadlessHost::Sleep(pc::Machine&, std::int64_t micros) {
  if (micros > 0) now_ += micros;
}

void HeadlessHost::Beep(pc::Machine&, int hz, std::int64_t micros) {
  beeps_.push_back(Tone{hz, micros});
  if (micros > 0) now_ += micros;
}

// host and files are declared before machine, so they exist when it is built on them; scope_ comes
// last and is therefore the first to go.
HeadlessPc::HeadlessPc(pc::MachineConfig config)
    : machine(host, files, std::move(config)), scope_(machine) {}

std::uint8_t HeadlessPc::Char(int row, int col) const {
  return machine.video.At(row - 1, col - 1).ch;
}

std::uint8_t HeadlessPc::Attr(int row, int col) const {
  return machine.video.At(row - 1, col - 1).attr;
}

std::string HeadlessPc::Text(int row, int col, int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(Char(row, col + i));
  return out;
}

std::string HeadlessPc::Dump() const {
  std::string out;
  for (int row = 1; row <= machine.video.rowsShown(); ++row) {
    out += pc::Cp437ToUtf8(Row(row));
    out += '\n';
  }
  return out;
}

}  // namespace zeb::host
