/// @file
/// The emulated PC the program runs on, and the one place that says which PC that is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/file_system.h"
#include "zebmenu/pc/host_port.h"
#include "zebmenu/pc/keyboard.h"
#include "zebmenu/pc/mouse.h"
#include "zebmenu/pc/video.h"

namespace zeb::pc {

struct MachineConfig {
  Adapter adapter = Adapter::Vga;
  int startRows = 25;  ///< the text rows shown when the program starts
  bool mousePresent = true;
  int countryCode = 1;                       ///< 49 gives German day names
  std::string exeHostPath = "/PROGRAM.EXE";  ///< absolute host path of the executable
  std::string currentHostDir = "/";          ///< absolute host path
  std::string commandTail;                   ///< as typed after the program's name
  /// The program's pauses and tones last 1/tempo of their time; only tests set it, to go
  /// through wait boxes quickly. Input, printer and mouse timings never change with it.
  int tempo = 1;
};

/// Microseconds per BIOS timer tick (18.2 a second).
inline constexpr std::int64_t kMicrosPerTick = 54925;

class Machine {
 public:
  Machine(HostPort& host, FileSystem& fs, MachineConfig config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  HostPort& host() { return host_; }
  const MachineConfig& config() const { return config_; }

  Video video;
  Keyboard keyboard;
  Mouse mouse;
  Dos dos;

  std::int64_t NowMicros() { return host_.NowMicros(); }
  void Pause(std::int64_t micros) { host_.Sleep(*this, micros / config_.tempo); }
  void Beep(int hz, std::int64_t micros) { host_.Beep(*this, hz, micros / config_.tempo); }
  std::int64_t Print(std::string_view bytes, std::int64_t waitMicros) {
    return host_.PrinterWrite(bytes, waitMicros);
  }
  void PollInput() { host_.PollInput(*this); }
  void ShowScreen() { host_.ShowScreen(*this); }
  void WaitForInput(std::int64_t timeoutMicros) { host_.WaitForInput(*this, timeoutMicros); }

 private:
  HostPort& host_;
  MachineConfig config_;
};

/// The machine of the run in progress. Only valid inside a MachineScope.
Machine& M();
bool HasMachine();

class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace zeb::pc
