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

/// A host with no screen, for tests and tools: the script a test writes with Key, Type, Click,
/// Idle ... is fed to the PC one step each time the program waits, on a virtual clock that
/// only the program's pauses and the script's idle steps move; what the program beeps,
/// prints and writes to its console is kept for reading back. A wait with the script used up
/// throws ScriptEnded. Each script call returns the host, so that steps chain.
class HeadlessHost final : public pc::HostPort {
 public:
  /// A key as the BIOS gives it (see zeb::pc::keys).
  HeadlessHost& Key(pc::Key key);
  HeadlessHost& Keys(std::initializer_list<pc::Key> keys);  ///< Each key in turn.
  /// Each character as typed on a US keyboard (code page 437 bytes).
  HeadlessHost& Type(std::string_view text);
  /// Mouse: cells are 1-based (row, column) as on screen.
  HeadlessHost& MoveTo(int row, int col);
  HeadlessHost& LeftDown();                    ///< The left button pressed where the pointer is.
  HeadlessHost& LeftUp();                      ///< The left button released.
  HeadlessHost& RightDown();                   ///< The right button pressed.
  HeadlessHost& RightUp();                     ///< The right button released.
  HeadlessHost& Click(int row, int col);       ///< move, press and release the left button
  HeadlessHost& RightClick(int row, int col);  ///< the same with the right button
  HeadlessHost& Wheel(int notches);            ///< towards the user when positive
  /// Time passes with nothing typed.
  HeadlessHost& Idle(std::int64_t micros);

  bool scriptDone() const { return steps_.empty(); }  ///< Whether every step was taken.

  /// A tone the speaker gave.
  struct Tone {
    int hz;               ///< Its pitch.
    std::int64_t micros;  ///< How long it lasted, after the tempo.
  };
  const std::vector<Tone>& beeps() const { return beeps_; }  ///< Every tone, in order.
  const std::string& printed() const { return printed_; }    ///< The bytes sent to LPT1.
  std::int64_t now() const { return now_; }  ///< The virtual clock, microseconds from 0.
  /// A line the program left for the console after its screen.
  struct ConsoleLine {
    std::string text;  ///< Code page 437 bytes.
    int attr;          ///< Its attribute.
  };
  /// The console lines, in order.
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
  /// The printer takes this many bytes, then nothing more, however long it is waited for.
  void StallPrinter(std::int64_t afterBytes) { printerStall_ = afterBytes; }
  /// Every print fails as it ends, for this reason (a command that ended badly, a file that
  /// could not be closed).
  void FailPrinterAtEnd(pc::PrinterFault fault, int status = 0) {
    endFault_ = pc::PrintOutcome{{}, false, fault, status};
  }
  /// Every print, written whole, never ends (a command that does not end), however long it is
  /// waited for.
  void HangPrinterAtEnd() { endHangs_ = true; }
  /// The printer's name as the program is told it, and whether it is a plain file.
  void NamePrinter(std::string name, bool intoFile) {
    printer_.name = std::move(name);
    printer_.intoFile = intoFile;
  }
  int printsDropped() const { return printsDropped_; }  ///< Prints given up (PrinterDrop).
  /// A key typed while the program is busy, once the printer has had this many bytes: it
  /// arrives when the program looks for input without waiting.
  HeadlessHost& KeyWhilePrinting(pc::Key key, std::int64_t afterBytes);

  /// The date the PC's clock gives (22.12.2026, a Tuesday, until set).
  void SetToday(pc::Date date) { today_ = date; }

  // pc::HostPort
  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override { return now_; }
  pc::Date Today() override { return today_; }  ///< See SetToday.
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override;
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) override;
  int PrinterEnd(std::int64_t waitMicros) override;
  void PrinterDrop() override { ++printsDropped_; }
  pc::PrintOutcome LastPrint() override { return printer_; }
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
  std::int64_t printerStall_ = -1;
  pc::PrintOutcome endFault_;
  bool endHangs_ = false;
  pc::PrintOutcome printer_{"LPT1.PRN", true};
  int printsDropped_ = 0;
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
  /// A PC of config on a HeadlessHost and Linux's files; it is the current PC (the one the
  /// menu system's calls reach) until it is destroyed.
  explicit HeadlessPc(pc::MachineConfig config = {});

  HeadlessHost host;      ///< The script and what the run produced.
  PosixFileSystem files;  ///< Linux's files, as the PC's drive C:.
  pc::Machine machine;    ///< The PC.

  /// Screen read-back, 1-based as on screen.
  std::uint8_t Char(int row, int col) const;
  std::uint8_t Attr(int row, int col) const;  ///< A cell's attribute, 1-based.
  /// count characters from (row, col), raw code page 437 bytes.
  std::string Text(int row, int col, int count) const;
  std::string Row(int row) const { return Text(row, 1, 80); }  ///< A whole row's characters.
  /// The screen rows shown, as UTF-8 lines (for failure messages).
  std::string Dump() const;

 private:
  pc::MachineScope scope_;
};

}  // namespace zeb::host
