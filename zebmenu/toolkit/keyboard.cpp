// The BIOS keyboard buffer as the program reads and fills it.
#include <algorithm>

#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace {

int g_lastKey = 0;
void (*g_idleHook)() = nullptr;
bool (*g_editKeyHook)(std::string_view) = nullptr;

void RunIdleHook() {
  if (g_idleHook != nullptr) g_idleHook();
}

}  // namespace

namespace toolkit {

void ResetKeyboardState() {
  g_lastKey = 0;
  g_idleHook = nullptr;
  g_editKeyHook = nullptr;
}

bool EditKeyTaken(pc::Key key) {
  return g_editKeyHook != nullptr && g_editKeyHook(pc::keys::KeyText(key));
}

// The grey cursor keys of an enhanced keyboard store character 0xE0; the standard BIOS read
// turns that into 0. With scan code 0 it is a character typed on the keypad (alpha) and stays.
pc::Key TakeKey(bool& got) {
  RunIdleHook();
  const std::optional<pc::Key> key = pc::M().keyboard.Pop();
  got = key.has_value();
  if (!got) return {};
  pc::Key result = *key;
  if (result.ch == 0xE0 && result.scan != 0) result.ch = 0;
  g_lastKey = result.ch != 0 ? result.ch : result.scan;
  return result;
}

}  // namespace toolkit

int LastKey() {
  return g_lastKey;
}

void PutKeys(std::string_view keys) {
  pc::Keyboard& keyboard = pc::M().keyboard;
  keyboard.Clear();
  const std::size_t pairs = std::min<std::size_t>(keys.size() / 2, pc::Keyboard::kCapacity);
  for (std::size_t i = 0; i < pairs; ++i) {
    keyboard.Push(pc::Key{static_cast<std::uint8_t>(keys[2 * i]),
                          static_cast<std::uint8_t>(keys[2 * i + 1])});
  }
}

std::string ReadKeyNoWait() {
  bool got = false;
  const pc::Key key = toolkit::TakeKey(got);
  if (!got) return {};
  return pc::keys::KeyText(key);
}

bool KeyWaiting() {
  RunIdleHook();
  return pc::M().keyboard.count() > 0;
}

void PollInput() {
  pc::M().PollInput();
}

void SetIdleHook(void (*hook)()) {
  g_idleHook = hook;
}

void SetEditKeyHook(bool (*hook)(std::string_view keyText)) {
  g_editKeyHook = hook;
}

void WaitForInput(std::int64_t timeoutMicros) {
  pc::M().WaitForInput(timeoutMicros);
}

}  // namespace zeb
