/// @file
/// The one key reader: keyboard, clicks on mouse areas and the right button merged.
#pragma once

#include <string_view>

namespace zeb {

/// Waits for one key found in allowed, beeping at the others; a click on a mouse area gives
/// the area's key, the right button ESC.
///
/// @param allowed  key texts one after the other (a character, or byte 0 and the scan code;
///                 see zeb::pc::keys::KeyText), tested as a plain substring; empty allows every
///                 key.
/// @post Ui.KeyText, Ui.KeyCode and Ui.KeyUpper hold the key. Alt+X and Ctrl+Break end the
///       program (zeb::pc::ProgramEnd) unless "/X" or "/B" was on the command line.
void GetKey(std::string_view allowed);
/// The same, where a notch of the mouse wheel gives Up or Down keysPerNotch times; GetKey
/// lets the wheel do nothing, as on a PC, whose mouse had none.
void GetKeyWithWheel(std::string_view allowed, int keysPerNotch);
/// The speaker's answer to a key the program does not take: about 800 Hz for eight timer ticks,
/// during which nothing else happens.
void Beep();
/// What the program asks before it ends on Alt+X or Ctrl+Break (read by GetKey or by the line
/// editor, where the switches let them end it): the check returns true to end. It may open a
/// box: when it returns false the program goes on where the user was, with the menu system's
/// state, the mouse areas, the pointer and the screen put back as they were before it. Alt+X
/// or Ctrl+Break while the check runs ends at once. Without a check (the start) they end at
/// once; an end from outside (a signal) never asks.
void SetEndCheck(bool (*check)());
/// Runs the check as Alt+X does, for a way out of the program's own (its quit item): true when
/// the program is to end.
bool EndConfirmed();
/// No mouse areas, KeptMouseAreas 0, pointer hidden.
void ClearMouseAreas();
/// Called by the toolkit every time it tests the keyboard.
void IdleHook();

}  // namespace zeb
