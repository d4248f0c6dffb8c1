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

/// Which PC a run has: what the hosts set up from a program's settings and its command line.
struct MachineConfig {
  Adapter adapter = Adapter::Vga;            ///< The video adapter.
  int startRows = 25;                        ///< the text rows shown when the program starts
  bool mousePresent = true;                  ///< Whether a mouse driver answers.
  int countryCode = 1;                       ///< 49 gives German day names
  std::string exeHostPath = "/PROGRAM.EXE";  ///< absolute host path of the executable
  std::string currentHostDir = "/";          ///< absolute host path
  std::string homeHostDir;                   ///< the user's home directory; empty: none known
  std::string commandTail;                   ///< as typed after the program's name
  /// The program's pauses and tones last 1/tempo of their time; only tests set it, to go
  /// through wait boxes quickly. Input, printer and mouse timings never change with it.
  int tempo = 1;
};

/// Microseconds per BIOS timer tick (18.2 a second).
inline constexpr std::int64_t kMicrosPerTick = 54925;

/// The emulated PC a program of the menu system runs on: video memory, keyboard buffer,
/// mouse driver and DOS, on a host that shows it and feeds it (a terminal, a window, a
/// test's script). It keeps references to host and fs, which must outlive it.
class Machine {
 public:
  /// A PC of config on host, its drive C: on fs.
  Machine(HostPort& host, FileSystem& fs, MachineConfig config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  HostPort& host() { return host_; }                       ///< The host it runs on.
  const MachineConfig& config() const { return config_; }  ///< What it was made of.

  Video video;        ///< Text video memory and the adapter.
  Keyboard keyboard;  ///< The BIOS keyboard buffer.
  Mouse mouse;        ///< The mouse driver.
  Dos dos;            ///< DOS: files, directories, the program's own path.

  /// The host's clock, in microseconds.
  std::int64_t NowMicros() { return host_.NowMicros(); }
  /// Waits micros (divided by the tempo), the host showing the screen meanwhile.
  void Pause(std::int64_t micros) { host_.Sleep(*this, micros / config_.tempo); }
  /// A tone of hz for micros (divided by the tempo); nothing else happens meanwhile.
  void Beep(int hz, std::int64_t micros) { host_.Beep(*this, hz, micros / config_.tempo); }
  /// Sends bytes to LPT1, waiting at most waitMicros for a busy printer: the count taken, or
  /// -1 when the printer failed.
  std::int64_t Print(std::string_view bytes, std::int64_t waitMicros) {
    return host_.PrinterWrite(bytes, waitMicros);
  }
  /// Takes what input the host has, without waiting.
  void PollInput() { host_.PollInput(*this); }
  /// Has the host show the screen now.
  void ShowScreen() { host_.ShowScreen(*this); }
  /// Shows the screen and waits for input, at most timeoutMicros.
  void WaitForInput(std::int64_t timeoutMicros) { host_.WaitForInput(*this, timeoutMicros); }

 private:
  HostPort& host_;
  MachineConfig config_;
};

/// The machine of the run in progress. Outside a run (no MachineScope) there is none: the
/// function that asked for it (caller, filled in by the compiler) is named in one line on
/// standard error and the program ends with status 70, in every build type, instead of going on
/// without a screen to draw on.
Machine& M(const char* caller = __builtin_FUNCTION());
/// Whether a MachineScope is open: whether the menu system's calls have a PC to reach.
bool HasMachine();

/// That end: "zebmenu: <call> was called outside a run of the menu system" on standard error
/// and the exit status 70, at once.
[[noreturn]] void CalledOutsideRun(std::string_view call);

/// Makes a machine the current one (M()) for as long as the scope lives, and the one before
/// it current again afterwards. The hosts' runs open one around the program.
class MachineScope {
 public:
  explicit MachineScope(Machine& machine);  ///< machine becomes current.
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace zeb::pc
