// The mouse driver in cells, and the areas that turn clicks into keys.
#include <algorithm>
#include <utility>
#include <vector>

#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace {

constexpr std::size_t kMaxAreas = 50;
constexpr int kUnitsPerCell = pc::Mouse::kUnitsPerCell;
// A held button repeats its area's key after this long, then at the shorter interval.
constexpr std::int64_t kRepeatDelayMicros = 500000;
constexpr std::int64_t kRepeatIntervalMicros = 100000;

struct Area {
  std::int64_t top, left, bottom, right;  // 1-based, inclusive
  pc::Key key;
  bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
};

std::vector<Area> g_areas;
bool g_holding = false;       // the left button was down at the last poll
bool g_clickGaveKey = false;  // the last poll queued an area's key for a left click
std::int64_t g_nextRepeat = 0;

// Cell to mouse units, for a cell kept inside video memory.
int Units(int cell, int cells) {
  return (std::clamp(cell, 1, cells) - 1) * kUnitsPerCell;
}

pc::Mouse* Driver() {
  pc::Mouse& mouse = pc::M().mouse;
  return mouse.present() ? &mouse : nullptr;
}

}  // namespace

namespace toolkit {

void ResetMouseState() {
  g_areas.clear();
  g_holding = false;
  g_clickGaveKey = false;
  g_nextRepeat = 0;
}

}  // namespace toolkit

void MouseShow() {
  if (pc::Mouse* mouse = Driver()) mouse->Show();
}

void MouseHide() {
  if (pc::Mouse* mouse = Driver()) mouse->Hide();
}

void MouseFullRange() {
  MouseSetRange(1, 1, pc::M().video.rowsShown(), pc::Video::kCols);
}

int MouseLeftDown() {
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return 0;
  const bool pressed = mouse->TakeLeftPress();
  const bool clicked = std::exchange(g_clickGaveKey, false);
  return pressed || clicked || mouse->leftHeld() ? -1 : 0;
}

int MouseRightDown() {
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return 0;
  const bool pressed = mouse->TakeRightPress();
  return pressed || mouse->rightHeld() ? -1 : 0;
}

int MouseRightPressed() {
  pc::Mouse* mouse = Driver();
  return mouse != nullptr && mouse->TakeRightPress() ? -1 : 0;
}

// Without a driver there is no cell under a pointer: both become 0.
void MousePos(int& row, int& col) {
  const pc::Mouse* mouse = Driver();
  row = mouse != nullptr ? mouse->row() + 1 : 0;
  col = mouse != nullptr ? mouse->col() + 1 : 0;
}

void MouseSetRange(int top, int left, int bottom, int right) {
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return;
  mouse->SetHorizontalRange(Units(left, pc::Video::kCols), Units(right, pc::Video::kCols));
  mouse->SetVerticalRange(Units(top, pc::Video::kRows), Units(bottom, pc::Video::kRows));
}

void MouseSetPos(int row, int col) {
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return;
  mouse->SetPosition(Units(col, pc::Video::kCols), Units(row, pc::Video::kRows));
}

void MouseAreaAdd(int row, int col, int height, int width, int charCode, int scanCode) {
  if (g_areas.size() >= kMaxAreas) return;
  g_areas.push_back(
      Area{row, col, static_cast<std::int64_t>(row) + height - 1,
           static_cast<std::int64_t>(col) + width - 1,
           pc::Key{static_cast<std::uint8_t>(charCode), static_cast<std::uint8_t>(scanCode)}});
}

int MouseAreaCount() {
  return static_cast<int>(g_areas.size());
}

void MouseAreaSetCount(int n) {
  const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  if (count < g_areas.size()) g_areas.resize(count);
}

// Where areas overlap, the one registered first wins: a dialog lays its buttons down before
// the large area behind them.
int MousePoll(int n) {
  pc::Mouse* mouse = Driver();
  if (mouse != nullptr) mouse->Show();
  g_clickGaveKey = false;
  if (KeyWaiting()) return -1;
  if (mouse == nullptr) return 0;

  const bool pressed = mouse->TakeLeftPress();
  const bool held = mouse->leftHeld();
  const bool fresh = pressed || (held && !g_holding);
  g_holding = held;
  if (!pressed && !held) return 0;

  const std::int64_t now = pc::M().NowMicros();
  if (fresh) g_nextRepeat = now + kRepeatDelayMicros;
  const int row = mouse->row() + 1;
  const int col = mouse->col() + 1;
  const std::size_t last =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), g_areas.size());
  for (std::size_t i = g_areas.size() - last; i < g_areas.size(); ++i) {
    const Area& area = g_areas[i];
    if (!area.Contains(row, col)) continue;
    if (!fresh) {
      if (now < g_nextRepeat) return 0;
      g_nextRepeat = now + kRepeatIntervalMicros;
    }
    pc::M().keyboard.Push(area.key);
    g_clickGaveKey = true;
    return -1;
  }
  return 0;
}

void MouseWheelKeys(int keysPerNotch) {
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return;
  const int notches = mouse->TakeWheel();
  if (notches == 0 || keysPerNotch <= 0) return;
  const int step = notches < 0 ? -1 : 1;
  const pc::Key key = step < 0 ? pc::keys::kUp : pc::keys::kDown;
  pc::Keyboard& keyboard = pc::M().keyboard;
  const int perNotch = std::min(keysPerNotch, pc::Keyboard::kCapacity);
  int left = notches;
  // Whole notches only: what does not fit yet stays with the driver for the next look, so a
  // quick turn of the wheel moves as far as a slow one.
  while (left != 0 && pc::Keyboard::kCapacity - keyboard.count() >= perNotch) {
    for (int i = 0; i < perNotch; ++i) keyboard.Push(key);
    left -= step;
  }
  mouse->HostWheel(left);
}

MouseState SaveMouseState() {
  MouseState state;
  for (const Area& area : g_areas) {
    state.areas.push_back(
        {area.top, area.left, area.bottom, area.right, area.key.ch, area.key.scan});
  }
  if (const pc::Mouse* mouse = Driver()) {
    state.minX = mouse->minX();
    state.maxX = mouse->maxX();
    state.minY = mouse->minY();
    state.maxY = mouse->maxY();
    state.x = mouse->x();
    state.y = mouse->y();
    state.shown = mouse->shown();
  }
  return state;
}

void RestoreMouseState(const MouseState& state) {
  g_areas.clear();
  for (const MouseState::Area& area : state.areas) {
    if (g_areas.size() >= kMaxAreas) break;
    g_areas.push_back(
        Area{area.top, area.left, area.bottom, area.right, pc::Key{area.charCode, area.scanCode}});
  }
  pc::Mouse* mouse = Driver();
  if (mouse == nullptr) return;
  mouse->SetHorizontalRange(state.minX, state.maxX);
  mouse->SetVerticalRange(state.minY, state.maxY);
  mouse->SetPosition(state.x, state.y);
  if (state.shown) {
    mouse->Show();
  } else {
    mouse->Hide();
  }
}

}  // namespace zeb
