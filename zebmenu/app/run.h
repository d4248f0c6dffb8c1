/// @file
/// A run of a program on the menu system: the emulated PC set up on a host (the terminal by
/// default, or the window), the menu system started with the program's look, the program
/// called, and everything given back at its end.
///
///   ZEB_ATTRIBUTE_BLOCK(kBlock);  // the look KALIDORO configures, once in the program
///   int main(int argc, char** argv) {
///     return zeb::app::Run(argc, argv, [&] { ...; return 0; }, {.block = &kBlock});
///   }
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "zebmenu/app/look.h"
#include "zebmenu/host/posix/run_settings.h"
#include "zebmenu/ui/stored_block.h"

namespace zeb::app {

/// How a host runs a program with its settings: zeb::host::term::RunOnTerminal (the default)
/// or zeb::host::window::RunInWindow (link ZebMenu::window for it).
using HostRun = int (*)(int argc, char** argv, int (*program)(), const host::RunSettings& settings);

/// What a run needs to know besides the program: its block, its look, its host.
struct RunSettings {
  /// The attribute block the program carries (ZEB_ATTRIBUTE_BLOCK), where KALIDORO, its look
  /// files and --apply write the program's look. Without one the program always draws with look.
  const volatile StoredBlockImage* block = nullptr;
  /// The look while the block has never been configured (and always without a block).
  Look look = Look::Default();
  /// The host; nullptr is the terminal.
  HostRun host = nullptr;
  /// The host's part: the PC's adapter, its printer and the tempo of its pauses, which the
  /// library never takes from the environment itself.
  host::RunSettings pc = {};
  /// Asked before Alt+X or Ctrl+C ends the program (a program with work not yet saved asks the
  /// user here, with a Question, say): true ends it, false goes on where the user was, the
  /// screen as it was. Alt+X or Ctrl+C again while it asks ends at once. Empty: they end at
  /// once.
  std::function<bool()> confirmEnd = nullptr;
};

/// Runs program on the PC the host has made current: the menu system started (the command
/// line's switches read, the screen measured), the look taken from the block or settings.look,
/// the names of [ESC] and [RETURN] known for clicks, the desktop painted (PaintDesktop()); then
/// program. Alt+X, Ctrl+Break and a terminal that went away end program from any wait and come
/// back here as status 0; then the screen is cleared. A misuse of the face inside program ends
/// it with its line on standard error and status 70. The result is program's, else as said.
/// Tests call it on a headless PC; programs call Run.
int RunHere(const std::function<int()>& program, const RunSettings& settings = {});

/// The same on the host of settings, which sets up the PC from the environment and the command
/// line and gives back the terminal (or closes the window) before the result comes back; a host
/// that cannot start (no terminal, no display) says why and gives 1.
int RunWith(int argc, char** argv, std::function<int()> program, const RunSettings& settings);

/// Run with any callable: one giving an int (the exit status) or nothing (status 0).
template <std::invocable F>
int Run(int argc, char** argv, F&& program, const RunSettings& settings = {}) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    return RunWith(
        argc, argv,
        [&program] {
          std::invoke(program);
          return 0;
        },
        settings);
  } else {
    return RunWith(
        argc, argv, [&program] { return static_cast<int>(std::invoke(program)); }, settings);
  }
}

}  // namespace zeb::app
