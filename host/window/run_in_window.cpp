#include "host/window/run_in_window.h"

#include <SDL2/SDL.h>
#include <signal.h>

#include <cstdio>
#include <optional>
#include <string>

#include "host/posix/machine_setup.h"
#include "host/posix/posix_file_system.h"
#include "host/vga/console_font.h"
#include "host/window/window_host.h"
#include "pc/machine.h"

namespace host::window {

int RunInWindow(int argc, char** argv, int (*program)()) {
  std::string refusal;
  const std::optional<pc::MachineConfig> config = MachineConfigFromEnvironment(argc, argv, refusal);
  if (!config) {
    std::fputs(refusal.c_str(), stderr);
    return 1;
  }
  // 9 x 16 cells for 25 lines, 8 x 8 for 43 and 50, as the VGA's BIOS fonts.
  std::string error;
  std::optional<vga::ConsoleFont> font16 = vga::FindConsoleFont(16, error);
  std::optional<vga::ConsoleFont> font8 = font16 ? vga::FindConsoleFont(8, error) : std::nullopt;
  if (!font16 || !font8) {
    std::fputs((error + "\n").c_str(), stderr);
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Das Fenster lässt sich nicht öffnen: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720,
                                        400, SDL_WINDOW_RESIZABLE);
  // The picture goes to the window as it is (shared memory with the X server) rather than
  // through a texture of a 3D renderer, which in software would cost more than the picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "Das Fenster lässt sich nicht öffnen: %s\n", SDL_GetError());
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_StartTextInput();
  struct sigaction hangup {};
  hangup.sa_handler = WindowHost::OnHangup;
  sigemptyset(&hangup.sa_mask);
  ::sigaction(SIGHUP, &hangup, nullptr);
  int status = 0;
  std::string console;
  {
    WindowHost host(window, renderer, std::move(*font16), std::move(*font8),
                    PrinterPath(config->currentHostDir));
    PosixFileSystem files;
    {
      pc::Machine machine(host, files, *config);
      pc::MachineScope scope(machine);
      status = program();
    }
    console = host.ConsoleText();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::fwrite(console.data(), 1, console.size(), stdout);
  std::fflush(stdout);
  return status;
}

}  // namespace host::window
