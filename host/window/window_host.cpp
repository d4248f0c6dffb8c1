/*
 * Shows the emulated PC in an SDL window and feeds it keys, mouse, sound and time. Wait is the
 * hub: each pass delivers queued input to the machine, redraws if something changed, then sleeps
 * in SDL while Take turns new events into entries of input_ for the next pass. Present leaves in
 * shownAt_ where the picture stands, and Take and CellAt measure pointer positions against it.
 * Closing the window and a hangup both lead to Terminate, the hangup by way of a flag that Wait
 * checks.
 */
#include "host/window/window_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "host/posix/clock.h"
#include "host/terminal/colour_map.h"
#include "host/terminal/glyphs.h"
#include "host/vga/text_picture.h"
#include "host/window/quiet_stderr.h"
#include "host/window/window_keys.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "pc/program_end.h"
#include "pc/video.h"

namespace host::window {
namespace {

// Used both to open the device and to count samples in Beep; the two must agree or pitch and
// length come out wrong.
constexpr int kAudioRate = 44100;

}  // namespace

// Shared between the signal handler and Wait, hence volatile and sig_atomic_t. It is not cleared
// again, so Terminate must cope with repeated calls.
volatile std::sig_atomic_t WindowHost::hangup_ = 0;

void WindowHost::OnHangup(int) {
  hangup_ = 1;
}

WindowHost::WindowHost(SDL_Window* window, SDL_Renderer* renderer, vga::ConsoleFont font16,
                       vga::ConsoleFont font8, PrinterChoice printer)
    : window_(window),
      renderer_(renderer),
      font16_(std::move(font16)),
      font8_(std::move(font8)),
      printer_(std::move(printer)) {
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  // Without a sound device the beep is silent, and its length is still waited out.
  const QuietStderr quiet;
  // No callback is set, so sound is pushed with SDL_QueueAudio. Allowed changes are 0: SDL
  // converts for the hardware, and Beep can rely on 16-bit mono at kAudioRate. The device opens
  // paused and has to be started.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
}

// Window and renderer belong to the caller, which must destroy them only after this object, since
// the texture was made by that renderer.
WindowHost::~WindowHost() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

std::int64_t WindowHost::NowMicros() {
  return MonotonicMicros();
}

pc::Date WindowHost::Today() {
  return LocalDate();
}

void WindowHost::Terminate() {
  if (ending_) return;
  // Set before the call, so that a further hangup check or quit event while the program ends does
  // not start the ending twice.
  ending_ = true;
  EndProgram();
}

std::pair<int, int> WindowHost::CellAt(const pc::Machine& machine, int x, int y) const {
  const int rows = machine.video.rowsShown();
  // Nothing has been drawn yet, so there is no size to divide by.
  if (shownAt_.w <= 0 || shownAt_.h <= 0) return {0, 0};
  // Floor rather than truncation keeps positions above or left of the picture negative until the
  // clamp. With 25 rows in 800 pixels, 100 pixels down gives 3.125, row 3; one pixel above gives
  // row -1, clamped to 0.
  const int row =
      static_cast<int>(std::floor(static_cast<double>(y - shownAt_.y) * rows / shownAt_.h));
  const int col = static_cast<int>(
      std::floor(static_cast<double>(x - shownAt_.x) * pc::Video::kCols / shownAt_.w));
  return {std::clamp(row, 0, rows - 1), std::clamp(col, 0, pc::Video::kCols - 1)};
}

void WindowHost::Take(pc::Machine& machine, const SDL_Event& event) {
  std::vector<term::InputEvent> events;
  const auto mouse = [&](term::MouseReport::Action action, int x, int y) {
    // Only a pointer over the PC's screen is the PC's pointer: outside it (on the border, or
    // outside the window) it points at nothing of the program's. A button let go there still
    // ends a hold.
    const bool over = x >= shownAt_.x && y >= shownAt_.y && x < shownAt_.x + shownAt_.w &&
                      y < shownAt_.y + shownAt_.h;
    if (!over && action != term::MouseReport::Action::LeftUp &&
        action != term::MouseReport::Action::RightUp) {
      return;
    }
    const auto [row, col] = CellAt(machine, x, y);
    term::InputEvent e;
    e.kind = term::InputEvent::Kind::Mouse;
    e.mouse = term::MouseReport{action, row, col};
    events.push_back(e);
  };
  switch (event.type) {
    case SDL_QUIT:
      Terminate();
      break;
    case SDL_KEYDOWN:
      // Plain characters give no key here; they arrive as SDL_TEXTINPUT, so none is typed twice.
      if (const std::optional<pc::Key> key = KeyFor(event.key.keysym.sym, event.key.keysym.mod)) {
        events.push_back(term::InputEvent{term::InputEvent::Kind::Key, *key, {}});
      }
      break;
    case SDL_TEXTINPUT: {
      // Alt and Ctrl with a letter came as keys; the text they may also give is not typed.
      if ((SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) != 0) break;
      const std::string text = pc::Utf8ToCp437(event.text.text);
      for (const char c : text) {
        // The cast matters where char is signed: CP437 codes from 128 up would otherwise turn
        // negative.
        events.push_back(term::InputEvent{
            term::InputEvent::Kind::Key, pc::keys::Typed(static_cast<std::uint8_t>(c)), {}});
      }
      break;
    }
    case SDL_MOUSEMOTION:
      mouse(term::MouseReport::Action::Move, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        mouse(down ? term::MouseReport::Action::LeftDown : term::MouseReport::Action::LeftUp,
              event.button.x, event.button.y);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        mouse(down ? term::MouseReport::Action::RightDown : term::MouseReport::Action::RightUp,
              event.button.x, event.button.y);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A notch is one step of y, away from the user when positive unless the system turns
      // the direction round; the report goes where the pointer is.
      int y = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      int x = 0;
      int py = 0;
      SDL_GetMouseState(&x, &py);
      // One report per notch, at most ten for one event. A flipped y of -3 has become 3 by now and
      // gives three WheelUp reports.
      for (int i = 0; i < std::min(std::abs(y), 10); ++i) {
        mouse(y > 0 ? term::MouseReport::Action::WheelUp : term::MouseReport::Action::WheelDown, x,
              py);
      }
      break;
    }
    default:
      break;
  }
  if (!events.empty()) input_.Add(machine, events);
}

void WindowHost::Present(pc::Machine& machine) {
  const pc::Video& video = machine.video;
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  const Shown now{video.generation(),  machine.mouse.shown(), machine.mouse.row(),
                  machine.mouse.col(), video.cursorVisible(), video.cursorRow(),
                  video.cursorCol(),   windowWidth,           windowHeight};
  // Wait calls this on every pass, so an unchanged screen must cost no more than this comparison.
  // Whatever affects the picture has to be reflected in Shown, or the change stays undrawn.
  if (shown_ && *shown_ == now) return;
  shown_ = now;
  const vga::ConsoleFont& font = video.rowsShown() > 25 ? font8_ : font16_;
  vga::TextLook look;
  look.cursor = video.cursorVisible();
  look.pointer = machine.mouse.shown();
  const vga::Picture picture = vga::RenderText(machine, font, look);
  // The texture is kept between drawings and made anew only when the picture's size changes, as it
  // may with another font.
  if (texture_ == nullptr || textureWidth_ != picture.width || textureHeight_ != picture.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    textureWidth_ = picture.width;
    textureHeight_ = picture.height;
  }
  if (texture_ == nullptr) return;
  // RGB24 takes three bytes a pixel and the rows follow without padding, hence the pitch of width
  // * 3.
  SDL_UpdateTexture(texture_, nullptr, picture.rgb.data(), picture.width * 3);

  // Whole multiples of the screen's pixels, as large as the window allows, the aspect kept,
  // centred on the border colour.
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // A 720 x 400 picture in a 1500 x 900 window gets scale 2, so 1440 x 800 at offset (30, 50). In
  // a window smaller than the picture the scale stays 1, the offset goes negative and the edges
  // are cut off.
  const int scale = std::max(1, std::min(width / picture.width, height / picture.height));
  shownAt_ = SDL_Rect{(width - picture.width * scale) / 2, (height - picture.height * scale) / 2,
                      picture.width * scale, picture.height * scale};
  const std::uint32_t border = term::kVgaRgb[static_cast<std::size_t>(video.border() & 15)];
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(border >> 16),
                         static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &shownAt_);
  SDL_RenderPresent(renderer_);
}

void WindowHost::Wait(pc::Machine& machine, std::int64_t deadline, bool withInput) {
  for (;;) {
    // Checked on every pass, since the handler itself only sets the flag.
    if (hangup_ != 0) Terminate();
    // Input applied ends the wait before any redraw; the next wait or ShowScreen draws its effect.
    if (withInput && input_.Deliver(machine)) return;
    Present(machine);
    const std::int64_t now = NowMicros();
    if (deadline >= 0 && now >= deadline) return;
    // The cap of 100 ms bounds how long a hangup goes unnoticed while no event comes. With 30000
    // microseconds left the timeout is 30 ms; under 1000 it is 0 and the loop just spins to the
    // deadline.
    const int timeout =
        deadline < 0 ? 100
                     : static_cast<int>(std::clamp<std::int64_t>((deadline - now) / 1000, 0, 100));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) {
      // Empties SDL's queue before the next drawing, so a burst of mouse moves costs one redraw,
      // not one each.
      do {
        Take(machine, event);
      } while (SDL_PollEvent(&event) != 0);
    }
    // The result is ignored here: input during a pause reaches the machine but does not shorten
    // the pause.
    if (!withInput) input_.Deliver(machine);
  }
}

void WindowHost::WaitForInput(pc::Machine& machine, std::int64_t timeoutMicros) {
  Wait(machine, timeoutMicros < 0 ? -1 : NowMicros() + timeoutMicros, true);
}

void WindowHost::Sleep(pc::Machine& machine, std::int64_t micros) {
  Wait(machine, NowMicros() + std::max<std::int64_t>(micros, 0), false);
}

void WindowHost::Beep(pc::Machine& machine, int hz, std::int64_t micros) {
  if (audio_ != 0 && hz > 0 && micros > 0) {
    // A square wave, as the PC's speaker gives it.
    const auto samples = static_cast<std::size_t>(micros * kAudioRate / 1000000);
    std::vector<std::int16_t> tone(samples);
    const double period = static_cast<double>(kAudioRate) / hz;
    for (std::size_t i = 0; i < samples; ++i) {
      tone[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? 6000 : -6000;
    }
    SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
  }
  // Queueing returns at once; the tone's length is waited out here, with events still taken.
  Sleep(machine, micros);
  input_.Beeped(machine);
}

std::int64_t WindowHost::PrinterWrite(std::string_view bytes, std::int64_t waitMicros) {
  return printer_.Write(bytes, waitMicros);
}

void WindowHost::PollInput(pc::Machine& machine) {
  WaitForInput(machine, 0);
}

void WindowHost::ShowScreen(pc::Machine& machine) {
  Present(machine);
}

// The bytes stay CP437 until ConsoleText converts them; attr is stored but does not enter that
// text.
void WindowHost::ConsoleWrite(std::string_view cp437Line, int attr) {
  console_.emplace_back(std::string(cp437Line), attr);
}

std::string WindowHost::ConsoleText() const {
  std::string out;
  for (const auto& entry : console_) {
    for (const char c : entry.first) out += term::GlyphUtf8(static_cast<std::uint8_t>(c));
    out += '\n';
  }
  return out;
}

}  // namespace host::window
