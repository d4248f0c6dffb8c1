#include "zebmenu/host/window/run_in_window.h"

#include <SDL2/SDL.h>
#include <signal.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "zebmenu/host/posix/internal/machine_setup.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/window/internal/quiet_stderr.h"
#include "zebmenu/host/window/internal/window_host.h"
#include "zebmenu/pc/machine.h"

namespace zeb::host::window {

namespace {

constexpr const char* kNoDisplay =
    "kein Bildschirm für ein Fenster (DISPLAY oder WAYLAND_DISPLAY fehlt oder lässt sich nicht "
    "öffnen).\n";
constexpr const char* kNoWindow = "das Fenster lässt sich nicht öffnen.\n";

// Where no display answers SDL falls back to drivers that draw into memory: the program would
// run there unseen until someone killed it.
bool ShowsWindows(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

// Video only: the sound system starts with the first beep and stops after it.
bool StartSdl() {
  const QuietStderr quiet;
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void StopSdl() {
  const QuietStderr quiet;
  SDL_Quit();
}

struct OpenedWindow {
  SDL_Window* window;
  SDL_Renderer* renderer;
};

// SDL with a window on a display that shows it, and the window's renderer; nothing when there
// is none, which standard error is told.
std::optional<OpenedWindow> OpenWindow(const std::string& refusalPrefix) {
  if (!StartSdl()) {
    Refuse(refusalPrefix + kNoDisplay);
    return std::nullopt;
  }
  if (!ShowsWindows(SDL_GetCurrentVideoDriver())) {
    StopSdl();
    Refuse(refusalPrefix + kNoDisplay);
    return std::nullopt;
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720,
                                        400, SDL_WINDOW_RESIZABLE);
  // The picture goes to the window as it is (shared memory with the X server) rather than
  // through a texture of a 3D renderer, which in software would cost more than the picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    if (window != nullptr) SDL_DestroyWindow(window);
    StopSdl();
    Refuse(refusalPrefix + kNoWindow);
    return std::nullopt;
  }
  return OpenedWindow{window, renderer};
}

// A hangup ends the program as closing the window does.
void EndOnHangup() {
  struct sigaction hangup {};
  hangup.sa_handler = WindowHost::OnHangup;
  sigemptyset(&hangup.sa_mask);
  ::sigaction(SIGHUP, &hangup, nullptr);
}

}  // namespace

int RunInWindow(int argc, char** argv, int (*program)(), const RunSettings& settings) {
  const pc::MachineConfig config = MachineConfigFor(argc, argv, settings);
  // 9 x 16 cells for 25 lines, 8 x 8 for 43 and 50, as the VGA's BIOS fonts.
  std::string error;
  std::optional<vga::ConsoleFont> font16 = vga::FindConsoleFont(16, error);
  std::optional<vga::ConsoleFont> font8 = font16 ? vga::FindConsoleFont(8, error) : std::nullopt;
  if (!font16 || !font8) return Refuse(settings.refusalPrefix + error + "\n");
  const std::optional<OpenedWindow> window = OpenWindow(settings.refusalPrefix);
  if (!window) return 1;
  SDL_StartTextInput();
  EndOnHangup();
  int status = 0;
  std::string console;
  {
    WindowHost host(window->window, window->renderer, std::move(*font16), std::move(*font8),
                    PrinterPath(settings, config.currentHostDir));
    status = RunMachine(host, config, program);
    console = host.ConsoleText();
  }
  // The window is left to the end of the process, which closes the X connection at once. A
  // teardown by SDL sends a wake-up through a second connection of its own, which can reach
  // the X server after the window is gone: X's error then ends the process with status 1,
  // before the identification line.
  WriteConsole(console);
  return status;
}

int RunInWindow(int argc, char** argv, int (*program)()) {
  return RunInWindow(argc, argv, program, RunSettings{});
}

}  // namespace zeb::host::window
