/// @file
/// What the emulated PC needs from whoever runs it: a terminal, or a test script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb::pc {

class Machine;

/// A day of the calendar as DOS gives it.
struct Date {
  int year = 1980;  ///< Four digits.
  int month = 1;    ///< 1 to 12.
  int day = 1;      ///< 1 to 31.
  int weekday = 2;  ///< 0 = Sunday, as DOS counts
};

/// Why a print failed, for the program to say in its own words.
enum class PrinterFault {
  None,
  NoDirectory,    ///< the directory the printer file is to be in is not there
  ReadOnly,       ///< it may not be written
  IsDirectory,    ///< the name is a directory's
  NotOwn,         ///< the default file under that name is someone else's, or not a plain file
  Full,           ///< the file system is full, or the file at its size limit
  NoReader,       ///< a pipe that nobody reads (any more)
  Offline,        ///< a device that is not there or not ready
  Broken,         ///< any other failure to write
  NoCommand,      ///< the command could not be started
  CommandEnded,   ///< the command ended before it had read the whole print
  CommandFailed,  ///< the command ended with a status other than 0
};

/// The printer as the user named it, and how its last print went.
struct PrintOutcome {
  std::string name;       ///< the file or device without its directories, or the command
  bool intoFile = false;  ///< the last print went into a plain file
  PrinterFault fault = PrinterFault::None;  ///< Why the last print failed; None: it did not.
  int status = 0;  ///< CommandFailed: the command's exit status (128 + a signal that ended it)
};

/// What the emulated PC needs from the host that runs it: input, time, sound, the printer
/// and a place to show video memory. A terminal, a window and a test's script implement it.
class HostPort {
 public:
  virtual ~HostPort() = default;

  /// Shows the current video memory (if anything shows it), then blocks until new input has
  /// been applied to the machine or until timeoutMicros has passed (negative: no limit).
  /// A host may end the run from here by throwing (a test script that has run out, a signal).
  virtual void WaitForInput(Machine& machine, std::int64_t timeoutMicros) = 0;

  /// A pause in which the program does nothing: real time on a terminal, virtual in tests.
  virtual void Sleep(Machine& machine, std::int64_t micros) = 0;

  /// Monotonic time in microseconds.
  virtual std::int64_t NowMicros() = 0;

  /// Today's date on the host's calendar.
  virtual Date Today() = 0;

  /// The PC speaker: a tone of hz for micros; the pause it takes is the host's.
  virtual void Beep(Machine& machine, int hz, std::int64_t micros) = 0;

  /// Raw code page 437 bytes for LPT1, as many as the printer takes within waitMicros (a busy
  /// printer is waited for that long at most): the count taken, or -1 when the printer failed
  /// (it is not there, it is full, it broke off).
  virtual std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) = 0;
  /// Ends a print that has been written whole: the printer is let go (a command is given the
  /// end of its input and waited for, waitMicros at most). 1: printed, 0: not yet (ask again),
  /// -1: the print failed after all.
  virtual int PrinterEnd(std::int64_t /*waitMicros*/) { return 1; }
  /// Gives a print up at once: what the printer has not taken is dropped, a command is ended.
  virtual void PrinterDrop() {}
  /// What LastPrint says about the print that ended or failed last.
  virtual PrintOutcome LastPrint() { return {}; }

  /// Applies the input that has arrived, without waiting: for long work that watches for a key.
  virtual void PollInput(Machine&) {}

  /// Brings what the host shows up to date at once: a long task behind a wait box reads no
  /// input, so without this its box would never show.
  virtual void ShowScreen(Machine& machine) = 0;

  /// A line the program writes to the console as it ends (code page 437, in attr); it stays
  /// on the user's screen after the program has gone.
  virtual void ConsoleWrite(std::string_view cp437Line, int attr) = 0;
};

}  // namespace zeb::pc
