// LPT1 on Linux: a file (appended to), a device that takes the printer's raw bytes, or a
// command that takes them as its input.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "zebmenu/pc/host_port.h"

namespace zeb::host {

// Where LPT1 goes. A file or device the user named is used as named, links and all; the
// default file in the start directory, which anybody who may write there could have laid
// out, only as a regular file of the user's own under that very name (never through a
// symbolic link). A setting of the user's that begins with "|" names a command instead, run
// through the shell with the print as its input, as a pager setting is.
struct PrinterChoice {
  PrinterChoice(std::string where, bool isDefault = false);  // NOLINT: a named printer
  PrinterChoice(const char* where) : PrinterChoice(std::string(where)) {}  // NOLINT: the same
  std::string path;     // the file or device; empty for a command
  std::string command;  // the shell command; empty for a file or device
  bool defaultFile;
};

class PrinterPort {
 public:
  explicit PrinterPort(PrinterChoice choice);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Writes as much of bytes as the printer takes within waitMicros (a busy printer is
  // waited for that long at most): the count taken, or -1 when it failed (it is not there,
  // it is full, it broke off; LastPrint says why). The first write of a print opens the
  // printer (starts the command); after a failure it is let go.
  std::int64_t Write(std::string_view bytes, std::int64_t waitMicros);
  // The print is written whole: a file or device is closed, a command gets the end of its
  // input and is waited for, waitMicros at most. 1: printed, 0: the command is still at work
  // (ask again), -1: failed after all.
  int End(std::int64_t waitMicros);
  // Gives the print up at once: the printer is closed with what it has not taken, and a
  // command still at work is ended.
  void Drop();
  pc::PrintOutcome LastPrint() const;

 private:
  bool Open();
  bool OpenFile();
  bool StartCommand();
  // The command has ended (it is reaped then and its status kept); false while it runs.
  bool CommandDone();
  // What the ended command's status and the input it left unread say about the print.
  bool CommandSucceeded();
  // Keeps why the print failed and lets the printer go; always false.
  bool Fail(pc::PrinterFault fault);

  PrinterChoice choice_;
  std::string name_;
  int fd_ = -1;
  // The command's end of its input pipe, kept so that what it left unread can be counted.
  int commandInput_ = -1;
  pid_t command_ = -1;
  int commandStatus_ = 0;
  bool intoFile_ = false;
  pc::PrinterFault fault_ = pc::PrinterFault::None;
  int faultStatus_ = 0;
};

}  // namespace zeb::host
