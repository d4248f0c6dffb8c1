/*
 * Searches Ui.CommandTail for switches and weighs them against the adapter found, so the tail must
 * be filled before these are called.
 */
#include "zebmenu/ui/switches.h"

#include <string>

#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/ui_state.h"

namespace zeb {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only a to z change; code page 437 umlauts keep their bytes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

bool SwitchGiven(std::string_view sw) {
  if (Upper(sw) == "/M") return Upper(Ui.CommandTail).find("/M") != std::string::npos;
  return Ui.CommandTail.find(sw) != std::string::npos;
}

void ApplyLineModeSwitches() {
  // "/50 /25" on a VGA still ends at 50: the order here decides, not the typed one.
  if (SwitchGiven("/25")) Ui.ScreenLines = 25;
  // 43 lines are the EGA's mode; a VGA offers 25 or 50, so "/43" means nothing there.
  if (SwitchGiven("/43") && IsEGA()) Ui.ScreenLines = 43;
  if (SwitchGiven("/50") && IsVGA()) Ui.ScreenLines = 50;
}

int MonoModeFromStart() {
  return (IsMono() || SwitchGiven("/M") || VideoMode() == 7) ? 1 : 0;
}

}  // namespace zeb
