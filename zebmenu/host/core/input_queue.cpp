#include "zebmenu/host/core/internal/input_queue.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "zebmenu/pc/keys.h"

namespace zeb::host {

namespace {

using Action = MouseReport::Action;

// Keys, and mouse reports, the machine has not taken yet; beyond this a flood is dropped.
constexpr std::size_t kMaxPending = 4096;

// Whether action lets go of the button pressed (if any).
bool Releases(std::optional<Action> pressed, Action action) {
  return (pressed == Action::LeftDown && action == Action::LeftUp) ||
         (pressed == Action::RightDown && action == Action::RightUp) ||
         (pressed && action == Action::AllUp);
}

// Moves the driver's pointer to the report's cell and works its buttons and wheel; true for a
// press on the PC's screen.
bool ApplyMouse(pc::Machine& machine, const MouseReport& report) {
  pc::Mouse& mouse = machine.mouse;
  if (!mouse.present()) return false;
  const int rows = machine.video.rowsShown();
  const bool inside = report.row < rows && report.col < pc::Video::kCols;
  mouse.HostMoveToCell(std::min(report.row, rows - 1), std::min(report.col, pc::Video::kCols - 1));
  switch (report.action) {
    case Action::Move:
      break;
    // A press beside the PC screen (on a larger terminal) presses nothing.
    case Action::LeftDown:
      if (!inside) break;
      mouse.HostLeft(true);
      return true;
    case Action::RightDown:
      if (!inside) break;
      mouse.HostRight(true);
      return true;
    case Action::LeftUp:
      mouse.HostLeft(false);
      break;
    case Action::RightUp:
      mouse.HostRight(false);
      break;
    case Action::AllUp:
      mouse.HostLeft(false);
      mouse.HostRight(false);
      break;
    case Action::WheelUp:
      mouse.HostWheel(-1);
      break;
    case Action::WheelDown:
      mouse.HostWheel(1);
      break;
  }
  return false;
}

}  // namespace

void InputQueue::Add(pc::Machine& machine, const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    if (event.kind == InputEvent::Kind::Mouse) {
      const bool move = event.mouse.action == Action::Move;
      if (move && !pending_.empty() && pending_.back().kind == InputEvent::Kind::Mouse &&
          pending_.back().mouse.action == Action::Move) {
        pending_.back() = event;
      } else if (pending_.size() - static_cast<std::size_t>(keys_) < kMaxPending) {
        pending_.push_back(event);
      }
      continue;
    }
    if (event.key == pc::keys::kCtrlBreak) {
      std::erase_if(pending_, [](const InputEvent& e) { return e.kind == InputEvent::Kind::Key; });
      keys_ = 0;
      machine.keyboard.Clear();
      machine.keyboard.Push(event.key);
      broke_ = true;
      continue;
    }
    if (static_cast<std::size_t>(keys_) >= kMaxPending) continue;
    pending_.push_back(event);
    ++keys_;
  }
}

void InputQueue::Beeped(const pc::Machine& machine) {
  const int room = std::max(pc::Keyboard::kCapacity - machine.keyboard.count(), 0);
  if (keys_ <= room) return;
  int kept = 0;
  std::erase_if(pending_, [&kept, room](const InputEvent& e) {
    return e.kind == InputEvent::Kind::Key && ++kept > room;
  });
  keys_ = room;
}

bool InputQueue::Deliver(pc::Machine& machine) {
  bool applied = std::exchange(broke_, false);
  // A press is seen where it happened: after it only its own release is taken (a quick
  // click arrives as both, and the driver keeps the press for the program), the rest waits.
  std::optional<Action> pressed;
  while (!pending_.empty()) {
    const InputEvent event = pending_.front();
    if (event.kind == InputEvent::Kind::Key) {
      // The rest waits until there is room.
      if (pressed || !machine.keyboard.Push(event.key)) break;
      pending_.pop_front();
      --keys_;
      applied = true;
      continue;
    }
    const bool release = Releases(pressed, event.mouse.action);
    if (pressed && !release) break;
    pending_.pop_front();
    applied = true;
    if (ApplyMouse(machine, event.mouse)) pressed = event.mouse.action;
    if (release) break;
  }
  return applied;
}

}  // namespace zeb::host
