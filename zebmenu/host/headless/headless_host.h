/// @file
/// Runs the program with no terminal: a script of keys, mouse events and time steps feeds the
/// emulated PC whenever the program waits, on a virtual clock, and everything it shows, beeps
/// and prints can be read back.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/host_port.h"
#include "zebmenu/pc/keyboard.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host {

/// Thrown from a wait when the script has nothing more to give, to end a run that is still
/// waiting for input.
struct ScriptEnded {};

class HeadlessHost final : public pc::HostPort {
 public:
  /// Script steps, applied in order, one input event each time the program waits.
  HeadlessHost& Key(pc::Key key);
  HeadlessHost& Keys(std::initializer_list<pc::Key> keys);
  /// Each character as typed on a US keyboard (code page 437 bytes).
  HeadlessHost& Type(std::string_view text);
  /// Mouse: cells are 1-based (row, column) as on screen.
  HeadlessHost& MoveTo(int row, int col);
  HeadlessHost& LeftDown();
  HeadlessHost& LeftUp();
  HeadlessHost& RightDown();
  HeadlessHost& RightUp();
  HeadlessHost& Click(int row, int col);       ///< move, press and release the left button
  HeadlessHost& RightClick(int row, int col);  ///< the same with the right button
  HeadlessHost& Wheel(int notches);            ///< towards the user when positive
  /// Time passes with nothing typed.
  HeadlessHost& Idle(std::int64_t micros);

  bool scriptDone() const { return steps_.empty(); }

  /// What the run produced.
  struct Tone {
    int hz;
    std::int64_t micros;
  };
  const std::vector<Tone>& beeps() const { return beeps_; }
  const std::string& printed() const { return printed_; }
  std::int64_t now() const { return now_; }
  struct ConsoleLine {
    std::string text;
    int attr;
  };
  const std::vector<ConsoleLine>& consoleLines() const { return console_; }
  /// Times the program waited for input; each is a point where a terminal would draw.
  int waits() const { return waits_; }
  /// Times the program asked for the screen to be shown without waiting.
  int screensShown() const { return screensShown_; }
  /// The printer takes this many more bytes, then refuses everything (a full disk); negative:
  /// no limit.
  void LimitPrinter(std::int64_t bytes) { printerRoom_ = bytes; }
  /// The printer takes this many bytes a second, the clock going on as it does; 0: at once.
  void SlowPrinter(std::int64_t bytesPerSecond) { printerSpeed_ = bytesPerSecond; }
  /// A key typed while the program is busy, once the printer has had this many bytes: it
  /// arrives when the program looks for input without waiting.
  HeadlessHost& KeyWhilePrinting(pc::Key key, std::int64_t afterBytes);

  void SetToday(pc::Date date) { today_ = date; }

  /// pc::HostPort
  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override { return now_; }
  pc::Date Today() override { return today_; }
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override;
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) override;
  void PollInput(pc::Machine& machine) override;
  void ShowScreen(pc::Machine&) override { ++screensShown_; }
  void ConsoleWrite(std::string_view cp437Line, int attr) override {
    console_.push_back(ConsoleLine{std::string(cp437Line), attr});
  }

 private:
  struct Step {
    enum class Kind { Key, Move, Left, Right, Wheel, Idle } kind;
    pc::Key key{};
    int row = 0, col = 0;
    bool down = false;
    int notches = 0;
    std::int64_t micros = 0;
  };
  std::deque<Step> steps_;
  std::vector<Tone> beeps_;
  std::string printed_;
  std::vector<ConsoleLine> console_;
  std::int64_t now_ = 0;
  int waits_ = 0;
  int screensShown_ = 0;
  std::int64_t printerRoom_ = -1;
  std::int64_t printerSpeed_ = 0;
  struct LateKey {
    pc::Key key;
    std::int64_t afterBytes;
  };
  std::deque<LateKey> lateKeys_;
  pc::Date today_{2026, 12, 22, 2};
};

/// A whole emulated PC on the headless host, made current for as long as it lives.
class HeadlessPc {
 public:
  explicit HeadlessPc(pc::MachineConfig config = {});

  HeadlessHost host;
  PosixFileSystem files;
  pc::Machine machine;

  /// Screen read-back, 1-based as on screen.
  std::uint8_t Char(int row, int col) const;
  std::uint8_t Attr(int row, int col) const;
  /// count characters from (row, col), raw code page 437 bytes.
  std::string Text(int row, int col, int count) const;
  std::string Row(int row) const { return Text(row, 1, 80); }
  /// The screen rows shown, as UTF-8 lines (for failure messages).
  std::string Dump() const;

 private:
  pc::MachineScope scope_;
};

}  // namespace zeb::host
