// LPT1 on Linux: a file (appended to) or a device that takes the printer's raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb::host {

// Where LPT1 goes. A file or device the user named is used as named, links and all; the
// default file in the start directory, which anybody who may write there could have laid
// out, only as a regular file of the user's own under that very name (never through a
// symbolic link).
struct PrinterChoice {
  PrinterChoice(std::string where, bool isDefault = false)  // NOLINT: a named printer
      : path(std::move(where)), defaultFile(isDefault) {}
  PrinterChoice(const char* where) : PrinterChoice(std::string(where)) {}  // NOLINT: the same
  std::string path;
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
  // it is full, it broke off). After a failure it is opened again for the next print.
  std::int64_t Write(std::string_view bytes, std::int64_t waitMicros);

 private:
  bool Open();

  PrinterChoice choice_;
  int fd_ = -1;
};

}  // namespace zeb::host
