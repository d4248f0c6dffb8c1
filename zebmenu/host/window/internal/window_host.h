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

#include "zebmenu/host/core/internal/screen_host.h"
#include "zebmenu/host/vga/console_font.h"
#include "zebmenu/host/vga/internal/cell_painter.h"

namespace zeb::host::window {

class WindowHost final : public ScreenHost {
 public:
  // font16 draws 25 lines, font8 43 and 50.
  WindowHost(SDL_Window* window, SDL_Renderer* renderer, vga::ConsoleFont font16,
             vga::ConsoleFont font8, PrinterChoice printer);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void ShowScreen(pc::Machine& machine) override;

  // The lines the program left for the console, as UTF-8 text.
  std::string ConsoleText() const;

  // For SIGHUP: the program ends as when the window is closed (SDL turns SIGINT and SIGTERM
  // into the same). Only notes it; the window's wait acts on it.
  static void OnHangup(int);

 private:
  // The window's events are taken all the while.
  void Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) override;
  // The speaker's square wave, on the sound device if there is one.
  void Sound(pc::Machine& machine, int hz, std::int64_t micros) override;
  void Take(pc::Machine& machine, const SDL_Event& event);
  // The mouse reports of a pointer event: a move, a button, the wheel.
  void AddPointer(const pc::Machine& machine, const SDL_Event& event,
                  std::vector<InputEvent>& events) const;
  // A report of action at a window position, for the cell there.
  void AddReport(const pc::Machine& machine, MouseReport::Action action, int x, int y,
                 std::vector<InputEvent>& events) const;
  // The cell under a window position, clamped to the screen.
  std::pair<int, int> CellAt(const pc::Machine& machine, int x, int y) const;
  void Present(pc::Machine& machine);
  // Paints what changed on the screen into the texture, which is made anew for a picture of
  // another size; the runs of text rows painted.
  std::vector<vga::CellPainter::Rows> Paint(const pc::Machine& machine,
                                            const vga::ConsoleFont& font);
  // Puts the texture in the window of width x height, in the border colour: whole, or the
  // rows changed.
  void Show(int border, const std::vector<vga::CellPainter::Rows>& changed, int cellHeight,
            int width, int height);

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
  static volatile std::sig_atomic_t hangup_;
};

}  // namespace zeb::host::window
