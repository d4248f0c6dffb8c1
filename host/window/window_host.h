// The emulated PC in a window that is a VGA text screen (SDL2): video memory drawn with a
// console font in the VGA colours, scaled by whole numbers with the aspect kept; keys and the
// mouse into the BIOS buffer and the mouse driver; the speaker as a tone; closing the window
// ends the program as a hangup does.
#pragma once

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zebmenu/host/posix/printer_port.h"
#include "zebmenu/host/terminal/terminal_host.h"
#include "zebmenu/host/vga/cell_painter.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/pc/host_port.h"

namespace zeb::host::window {

class WindowHost final : public pc::HostPort {
 public:
  // font16 draws 25 lines, font8 43 and 50.
  WindowHost(SDL_Window* window, SDL_Renderer* renderer, vga::ConsoleFont font16,
             vga::ConsoleFont font8, PrinterChoice printer);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) override;
  void Sleep(pc::Machine& machine, std::int64_t micros) override;
  std::int64_t NowMicros() override;
  pc::Date Today() override;
  void Beep(pc::Machine& machine, int hz, std::int64_t micros) override;
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) override;
  void PollInput(pc::Machine& machine) override;
  void ShowScreen(pc::Machine& machine) override;
  void ConsoleWrite(std::string_view cp437Line, int attr) override;

  // The lines the program left for the console, as UTF-8 text.
  std::string ConsoleText() const;

  // For SIGHUP: the program ends as when the window is closed (SDL turns SIGINT and SIGTERM
  // into the same). Only notes it; the window's wait acts on it.
  static void OnHangup(int);

 private:
  // Until deadline (negative: none) or, with input, until input has been applied; events are
  // taken all the while, as the PC's keyboard interrupt takes keys during a pause.
  void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput);
  void Take(pc::Machine& machine, const SDL_Event& event);
  // The cell under a window position, clamped to the screen.
  std::pair<int, int> CellAt(const pc::Machine& machine, int x, int y) const;
  void Present(pc::Machine& machine);
  void Terminate();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  // The texture is in the renderer's own pixel format, and only the rows that changed are
  // painted into it.
  std::uint32_t format_;
  vga::CellPainter painter_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  vga::ConsoleFont font16_, font8_;
  SDL_Rect shownAt_{0, 0, 0, 0};  // where the picture stands in the window
  // What the window was last drawn with in full; wholeWindow_: it must be drawn in full.
  SDL_Rect drawnAt_{0, 0, 0, 0};
  int drawnBorder_ = -1;
  bool wholeWindow_ = true;
  // Opened for a beep only: an open device (and the audio system's own threads) would wake
  // the program while it waits.
  void OpenAudio();
  void CloseAudio();
  SDL_AudioDeviceID audio_ = 0;
  term::InputQueue input_;
  PrinterPort printer_;
  // What the window showed last, to draw only when something changed.
  struct Shown {
    std::uint64_t generation;
    bool pointer;
    int pointerRow, pointerCol;
    bool cursor;
    int cursorRow, cursorCol;
    int width, height;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
  bool ending_ = false;
  static volatile std::sig_atomic_t hangup_;
  std::vector<std::pair<std::string, int>> console_;
};

}  // namespace zeb::host::window
