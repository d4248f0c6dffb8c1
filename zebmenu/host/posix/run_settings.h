/// @file
/// What a program settles for its run before it starts on a host: the PC's video adapter,
/// where its printer port goes and how fast its pauses pass. The library reads none of this
/// from the environment; a program takes it from wherever its users set it and hands it to
/// the run.
#pragma once

#include <string>

#include "zebmenu/pc/video.h"

namespace zeb::host {

/// The settings of one run, given to zeb::host::term::RunOnTerminal or
/// zeb::host::window::RunInWindow. A value made with no arguments is a VGA, a printer file
/// LPT1.PRN in the start directory and pauses at their real length.
struct RunSettings {
  /// The video adapter the PC has: Vga (the default), Ega, Cga, or Mda for a monochrome screen
  /// (menus then take the block's monochrome set).
  pc::Adapter adapter = pc::Adapter::Vga;
  /// Where LPT1's bytes go, used as named: a file (appended to) or a device. Empty: the file
  /// LPT1.PRN in the directory the program started in, only as a regular file of the user's
  /// own under that name (never through a symbolic link).
  std::string printer;
  /// The pauses and tones of the program last 1/tempo of their time: 1 (the default) is their
  /// real length, up to 100 for tests that go through wait boxes quickly. Input, printer and
  /// mouse timings never change with it; a value outside 1 to 100 is taken as 1.
  int tempo = 1;
  /// Put before each line that a run which cannot start says on standard error (no terminal,
  /// no display, no font): a program that lets its users choose the host may name that choice
  /// here, as "KAL_HOST=window: ". Empty by default.
  std::string refusalPrefix;
};

}  // namespace zeb::host
