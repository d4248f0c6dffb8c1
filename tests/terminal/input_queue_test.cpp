// How decoded input goes into the emulated PC: a burst of keys as fast as the program takes
// it, no more than the BIOS buffer holds once it beeps at them, Ctrl+Break at once and in
// front, the mouse apart from the keys.
#include "zebmenu/host/core/internal/input_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using host::InputEvent;
using host::InputQueue;
using host::MouseReport;
using pc::Key;
using Action = MouseReport::Action;

InputEvent KeyEvent(Key key) {
  InputEvent event;
  event.key = key;
  return event;
}

InputEvent MouseEvent(Action action, int row, int col) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = MouseReport{action, row, col};
  return event;
}

// count keys a, b, c, ... as typed.
std::vector<InputEvent> Typed(int count, char first = 'a') {
  std::vector<InputEvent> events;
  for (int i = 0; i < count; ++i) {
    events.push_back(KeyEvent(pc::keys::Typed(static_cast<std::uint8_t>(first + i % 26))));
  }
  return events;
}

std::vector<Key> TakeAll(pc::Keyboard& keyboard) {
  std::vector<Key> keys;
  while (const auto key = keyboard.Pop()) keys.push_back(*key);
  return keys;
}

class InputQueueTest : public ::testing::Test {
 protected:
  host::HeadlessPc pc;
  InputQueue queue;
  pc::Keyboard& keyboard = pc.machine.keyboard;
};

// Everything the program reads from here on, taking every key as it comes.
std::vector<Key> ReadAll(InputQueue& queue, pc::Machine& machine) {
  std::vector<Key> keys;
  do {
    for (const Key key : TakeAll(machine.keyboard)) keys.push_back(key);
  } while (queue.Deliver(machine));
  return keys;
}

TEST_F(InputQueueTest, ABurstOfKeysGoesInAsTheProgramTakesThemAndABeepDropsWhatDoesNotFit) {
  // A program that keeps reading gets a whole burst, however long.
  const std::vector<InputEvent> burst = Typed(100);
  queue.Add(pc.machine, burst);
  std::vector<Key> typed;
  for (const InputEvent& e : burst) typed.push_back(e.key);
  EXPECT_EQ(ReadAll(queue, pc.machine), typed);

  // One that beeps at a key keeps no more than the BIOS buffer holds: the keys in it first,
  // then the earliest typed that fit.
  struct Case {
    int programKeys;  // put into the buffer by the program before the typing
    int typed;
    int readBeforeBeep;
  };
  for (const Case c :
       {Case{0, 100, 1}, Case{0, 100, 0}, Case{3, 20, 0}, Case{15, 5, 2}, Case{0, 10, 0}}) {
    std::vector<Key> all(static_cast<std::size_t>(c.programKeys), pc::keys::kEnter);
    for (int i = 0; i < c.programKeys; ++i) keyboard.Push(pc::keys::kEnter);
    for (const InputEvent& e : Typed(c.typed)) all.push_back(e.key);
    queue.Add(pc.machine, Typed(c.typed));
    queue.Deliver(pc.machine);
    for (int i = 0; i < c.readBeforeBeep; ++i) keyboard.Pop();
    queue.Beeped(pc.machine);
    all.erase(all.begin(), all.begin() + c.readBeforeBeep);
    all.resize(std::min<std::size_t>(all.size(), pc::Keyboard::kCapacity));
    EXPECT_EQ(ReadAll(queue, pc.machine), all)
        << c.programKeys << " + " << c.typed << ", " << c.readBeforeBeep;
  }

  // Keys held back behind a click count as well; the click stays.
  std::vector<InputEvent> events = {MouseEvent(Action::LeftDown, 3, 3)};
  for (const InputEvent& e : Typed(40)) events.push_back(e);
  queue.Add(pc.machine, events);
  queue.Beeped(pc.machine);
  EXPECT_TRUE(queue.Deliver(pc.machine));
  EXPECT_TRUE(pc.machine.mouse.TakeLeftPress());
  EXPECT_EQ(ReadAll(queue, pc.machine).size(), 15u);
}

TEST_F(InputQueueTest, CtrlBreakEmptiesTheBufferAndGoesInFrontAtOnce) {
  // Keys in the buffer, more held behind a click, then Ctrl+Break and one more key.
  queue.Add(pc.machine, Typed(5));
  queue.Deliver(pc.machine);
  std::vector<InputEvent> events = {MouseEvent(Action::LeftDown, 3, 3),
                                    MouseEvent(Action::LeftUp, 3, 3)};
  for (const InputEvent& e : Typed(5, 'k')) events.push_back(e);
  events.push_back(KeyEvent(pc::keys::kCtrlBreak));
  events.push_back(KeyEvent(pc::keys::Typed('z')));
  queue.Add(pc.machine, events);
  // In the buffer before anything is delivered, alone.
  EXPECT_EQ(TakeAll(keyboard), std::vector<Key>{pc::keys::kCtrlBreak});
  // The click still counts; of the keys only the one typed after Ctrl+Break is left.
  EXPECT_TRUE(queue.Deliver(pc.machine));
  EXPECT_TRUE(pc.machine.mouse.TakeLeftPress());
  EXPECT_TRUE(queue.Deliver(pc.machine));
  EXPECT_EQ(TakeAll(keyboard), std::vector<Key>{pc::keys::Typed('z')});

  // With nothing else waiting, a wait for input still ends on it.
  InputQueue fresh;
  fresh.Add(pc.machine, {KeyEvent(pc::keys::kCtrlBreak)});
  EXPECT_TRUE(fresh.Deliver(pc.machine));
  EXPECT_FALSE(fresh.Deliver(pc.machine));
  EXPECT_EQ(TakeAll(keyboard), std::vector<Key>{pc::keys::kCtrlBreak});
}

TEST_F(InputQueueTest, ClicksGetThroughAFloodOfKeysAndMoves) {
  std::vector<InputEvent> events = Typed(100);
  events.push_back(MouseEvent(Action::LeftDown, 5, 6));
  events.push_back(MouseEvent(Action::LeftUp, 5, 6));
  for (int i = 0; i < 5000; ++i) events.push_back(MouseEvent(Action::Move, i % 25, i % 80));
  events.push_back(MouseEvent(Action::RightDown, 2, 7));
  events.push_back(MouseEvent(Action::RightUp, 2, 7));
  queue.Add(pc.machine, events);
  ASSERT_TRUE(queue.Deliver(pc.machine));
  EXPECT_EQ(keyboard.count(), 15);
  // The program beeps at the keys; the clicks behind them still come through.
  queue.Beeped(pc.machine);
  pc::Mouse& mouse = pc.machine.mouse;
  ASSERT_TRUE(queue.Deliver(pc.machine));
  EXPECT_TRUE(mouse.TakeLeftPress());
  EXPECT_EQ(mouse.row(), 5);
  EXPECT_EQ(mouse.col(), 6);
  ASSERT_TRUE(queue.Deliver(pc.machine));
  EXPECT_TRUE(mouse.TakeRightPress());
  EXPECT_EQ(mouse.row(), 2);
  EXPECT_EQ(mouse.col(), 7);
  EXPECT_FALSE(queue.Deliver(pc.machine));
  EXPECT_EQ(keyboard.count(), 15);
}

TEST_F(InputQueueTest, WheelNotchesAddUpInTheDriverUntilTheProgramTakesThem) {
  queue.Add(pc.machine, {MouseEvent(Action::WheelDown, 3, 4), MouseEvent(Action::WheelDown, 3, 4),
                         MouseEvent(Action::WheelUp, 9, 9), MouseEvent(Action::WheelDown, 9, 9)});
  EXPECT_TRUE(ReadAll(queue, pc.machine).empty()) << "a notch is no key";
  pc::Mouse& mouse = pc.machine.mouse;
  EXPECT_EQ(mouse.TakeWheel(), 2);
  EXPECT_EQ(mouse.TakeWheel(), 0);
  EXPECT_FALSE(mouse.TakeLeftPress()) << "nor a click: what it means is the program's affair";
}

}  // namespace
