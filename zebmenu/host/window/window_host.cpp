#include "zebmenu/host/window/internal/window_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "zebmenu/host/core/internal/glyphs.h"
#include "zebmenu/host/vga/text_picture.h"
#include "zebmenu/host/window/internal/quiet_stderr.h"
#include "zebmenu/host/window/internal/window_keys.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/internal/colours.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/pc/video.h"

namespace zeb::host::window {
namespace {

constexpr int kAudioRate = 44100;
// How often a wait looks whether the tone it plays has ended.
constexpr std::int64_t kToneCheckMs = 50;

// The renderer's first 32-bit texture format, which it shows without converting.
std::uint32_t NativeFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    for (Uint32 k = 0; k < info.num_texture_formats; ++k) {
      const Uint32 format = info.texture_formats[k];
      if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4) return format;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

std::array<std::uint32_t, 16> PaletteIn(std::uint32_t format) {
  std::array<std::uint32_t, 16> palette{};
  SDL_PixelFormat* pixel = SDL_AllocFormat(format);
  for (std::size_t k = 0; k < palette.size(); ++k) {
    const std::uint32_t rgb = pc::kVgaRgb[k];
    palette[k] = pixel == nullptr
                     ? rgb
                     : SDL_MapRGB(pixel, static_cast<Uint8>(rgb >> 16),
                                  static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  if (pixel != nullptr) SDL_FreeFormat(pixel);
  return palette;
}

// The keys a key press or a text typed gives.
void AddKeys(const SDL_Event& event, std::vector<InputEvent>& events) {
  if (event.type == SDL_KEYDOWN) {
    if (const std::optional<pc::Key> key = KeyFor(event.key.keysym.sym, event.key.keysym.mod)) {
      events.push_back(InputEvent{InputEvent::Kind::Key, *key, {}});
    }
    return;
  }
  // Alt and Ctrl with a letter came as keys; the text they may also give is not typed.
  if ((SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) != 0) return;
  const std::string text = pc::Utf8ToCp437(event.text.text);
  for (const char c : text) {
    events.push_back(
        InputEvent{InputEvent::Kind::Key, pc::keys::Typed(static_cast<std::uint8_t>(c)), {}});
  }
}

// The texture's pixels of a run of text rows, in a picture width pixels wide.
SDL_Rect PixelsOf(vga::CellPainter::Rows rows, int width, int cellHeight) {
  return SDL_Rect{0, rows.first * cellHeight, width, (rows.last - rows.first + 1) * cellHeight};
}

}  // namespace

volatile std::sig_atomic_t WindowHost::hangup_ = 0;

void WindowHost::OnHangup(int) {
  hangup_ = 1;
}

WindowHost::WindowHost(SDL_Window* window, SDL_Renderer* renderer, vga::ConsoleFont font16,
                       vga::ConsoleFont font8, PrinterChoice printer)
    : ScreenHost(std::move(printer)),
      window_(window),
      renderer_(renderer),
      format_(NativeFormat(renderer)),
      painter_(PaletteIn(format_)),
      font16_(std::move(font16)),
      font8_(std::move(font8)) {}

WindowHost::~WindowHost() {
  CloseAudio();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void WindowHost::OpenAudio() {
  if (audio_ != 0) return;
  // Without a sound device the beep is silent, and its length is still waited out.
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowHost::CloseAudio() {
  if (audio_ == 0) return;
  const QuietStderr quiet;
  SDL_CloseAudioDevice(audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = 0;
}

std::pair<int, int> WindowHost::CellAt(const pc::Machine& machine, int x, int y) const {
  const int rows = machine.video.rowsShown();
  if (shownAt_.w <= 0 || shownAt_.h <= 0) return {0, 0};
  const int row =
      static_cast<int>(std::floor(static_cast<double>(y - shownAt_.y) * rows / shownAt_.h));
  const int col = static_cast<int>(
      std::floor(static_cast<double>(x - shownAt_.x) * pc::Video::kCols / shownAt_.w));
  return {std::clamp(row, 0, rows - 1), std::clamp(col, 0, pc::Video::kCols - 1)};
}

void WindowHost::Take(pc::Machine& machine, const SDL_Event& event) {
  std::vector<InputEvent> events;
  switch (event.type) {
    case SDL_QUIT:
      Terminate();
      break;
    case SDL_WINDOWEVENT:
      // Shown again, uncovered, resized: drawn anew in full.
      wholeWindow_ = true;
      shown_.reset();
      break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      AddKeys(event, events);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      AddPointer(machine, event, events);
      break;
    default:
      break;
  }
  if (!events.empty()) input().Add(machine, events);
}

void WindowHost::AddPointer(const pc::Machine& machine, const SDL_Event& event,
                            std::vector<InputEvent>& events) const {
  using A = MouseReport::Action;
  if (event.type == SDL_MOUSEMOTION) {
    AddReport(machine, A::Move, event.motion.x, event.motion.y, events);
  } else if (event.type == SDL_MOUSEWHEEL) {
    // A notch is one step of y, away from the user when positive unless the system turns
    // the direction round; the report goes where the pointer is.
    int y = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
    int x = 0;
    int py = 0;
    SDL_GetMouseState(&x, &py);
    for (int i = 0; i < std::min(std::abs(y), 10); ++i) {
      AddReport(machine, y > 0 ? A::WheelUp : A::WheelDown, x, py, events);
    }
  } else {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
      AddReport(machine, down ? A::LeftDown : A::LeftUp, event.button.x, event.button.y, events);
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
      AddReport(machine, down ? A::RightDown : A::RightUp, event.button.x, event.button.y, events);
    }
  }
}

void WindowHost::AddReport(const pc::Machine& machine, MouseReport::Action action, int x, int y,
                           std::vector<InputEvent>& events) const {
  // Only a pointer over the PC's screen is the PC's pointer: outside it (on the border, or
  // outside the window) it points at nothing of the program's. A button let go there still
  // ends a hold.
  const bool over = x >= shownAt_.x && y >= shownAt_.y && x < shownAt_.x + shownAt_.w &&
                    y < shownAt_.y + shownAt_.h;
  if (!over && action != MouseReport::Action::LeftUp && action != MouseReport::Action::RightUp) {
    return;
  }
  const auto [row, col] = CellAt(machine, x, y);
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.mouse = MouseReport{action, row, col};
  events.push_back(e);
}

void WindowHost::Present(pc::Machine& machine) {
  const pc::Video& video = machine.video;
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  const Shown now{video.generation(),  machine.mouse.shown(), machine.mouse.row(),
                  machine.mouse.col(), video.cursorVisible(), video.cursorRow(),
                  video.cursorCol(),   windowWidth,           windowHeight};
  if (shown_ && *shown_ == now) return;
  shown_ = now;
  const vga::ConsoleFont& font = video.rowsShown() > 25 ? font8_ : font16_;
  const std::vector<vga::CellPainter::Rows> changed = Paint(machine, font);
  if (texture_ == nullptr) return;
  Show(video.border() & 15, changed, font.height, windowWidth, windowHeight);
}

std::vector<vga::CellPainter::Rows> WindowHost::Paint(const pc::Machine& machine,
                                                      const vga::ConsoleFont& font) {
  vga::TextLook look;
  look.cursor = machine.video.cursorVisible();
  look.pointer = machine.mouse.shown();
  std::vector<vga::CellPainter::Rows> changed = painter_.Update(machine, font, look);
  const int pictureWidth = painter_.width();
  const int pictureHeight = painter_.height();
  if (texture_ == nullptr || textureWidth_ != pictureWidth || textureHeight_ != pictureHeight) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, pictureWidth,
                                 pictureHeight);
    textureWidth_ = pictureWidth;
    textureHeight_ = pictureHeight;
    changed.assign(1, vga::CellPainter::Rows{0, machine.video.rowsShown() - 1});
  }
  if (texture_ == nullptr) return changed;
  for (const vga::CellPainter::Rows rows : changed) {
    const SDL_Rect area = PixelsOf(rows, pictureWidth, font.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) == 0) {
      painter_.Paint(rows, static_cast<std::uint32_t*>(pixels), pitch);
      SDL_UnlockTexture(texture_);
    }
  }
  return changed;
}

void WindowHost::Show(int border, const std::vector<vga::CellPainter::Rows>& changed,
                      int cellHeight, int width, int height) {
  // Whole multiples of the screen's pixels, as large as the window allows, the aspect kept,
  // centred on the border colour.
  const int pictureWidth = painter_.width();
  const int pictureHeight = painter_.height();
  const int scale = std::max(1, std::min(width / pictureWidth, height / pictureHeight));
  shownAt_ = SDL_Rect{(width - pictureWidth * scale) / 2, (height - pictureHeight * scale) / 2,
                      pictureWidth * scale, pictureHeight * scale};
  // The whole window is drawn when anything but the cells changed; otherwise only the rows
  // that changed are copied onto what it shows (the software renderer keeps its picture).
  const bool whole = wholeWindow_ || shownAt_.x != drawnAt_.x || shownAt_.y != drawnAt_.y ||
                     shownAt_.w != drawnAt_.w || shownAt_.h != drawnAt_.h || border != drawnBorder_;
  if (whole) {
    const std::uint32_t rgb = pc::kVgaRgb[static_cast<std::size_t>(border)];
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &shownAt_);
    wholeWindow_ = false;
    drawnAt_ = shownAt_;
    drawnBorder_ = border;
  } else if (!changed.empty()) {
    for (const vga::CellPainter::Rows rows : changed) {
      const SDL_Rect from = PixelsOf(rows, pictureWidth, cellHeight);
      const SDL_Rect to{shownAt_.x, shownAt_.y + from.y * scale, from.w * scale, from.h * scale};
      SDL_RenderCopy(renderer_, texture_, &from, &to);
    }
  } else {
    return;
  }
  SDL_RenderPresent(renderer_);
}

void WindowHost::Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) {
  for (;;) {
    if (hangup_ != 0) Terminate();
    if (withInput && input().Deliver(machine)) return;
    Present(machine);
    const std::int64_t now = NowMicros();
    if (deadline >= 0 && now >= deadline) return;
    // A tone played out lets the audio device go.
    if (audio_ != 0 && SDL_GetQueuedAudioSize(audio_) == 0) CloseAudio();
    // Waiting for an event only, with nothing else to do: no wake-ups while nothing happens
    // (but to let a tone's device go once it is played).
    std::int64_t wait = deadline < 0 ? -1 : (deadline - now + 999) / 1000;
    if (audio_ != 0 && (wait < 0 || wait > kToneCheckMs)) wait = kToneCheckMs;
    const int timeout =
        static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max()));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) {
      do {
        Take(machine, event);
      } while (SDL_PollEvent(&event) != 0);
    }
    if (!withInput) input().Deliver(machine);
  }
}

void WindowHost::Sound(pc::Machine&, int hz, std::int64_t micros) {
  // Without a sound device the beep is silent, and its length is still waited out.
  if (hz > 0 && micros > 0) OpenAudio();
  if (audio_ == 0 || hz <= 0 || micros <= 0) return;
  // A square wave, as the PC's speaker gives it.
  const auto samples = static_cast<std::size_t>(micros * kAudioRate / 1000000);
  std::vector<std::int16_t> tone(samples);
  const double period = static_cast<double>(kAudioRate) / hz;
  for (std::size_t i = 0; i < samples; ++i) {
    tone[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? 6000 : -6000;
  }
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
}

void WindowHost::ShowScreen(pc::Machine& machine) {
  Present(machine);
}

std::string WindowHost::ConsoleText() const {
  std::string out;
  for (const auto& entry : consoleLines()) {
    for (const char c : entry.first) out += GlyphUtf8(static_cast<std::uint8_t>(c));
    out += '\n';
  }
  return out;
}

}  // namespace zeb::host::window
