// LPT1 on Linux: a file (appended to) or a device that takes the printer's raw bytes.
#pragma once

#include <string>
#include <string_view>

namespace host {

class PrinterPort {
 public:
  explicit PrinterPort(std::string path);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // False when the printer did not take every byte: it is not there, it is full, or it took
  // nothing for 10 seconds. It is opened again for the next print.
  bool Write(std::string_view bytes);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace host
