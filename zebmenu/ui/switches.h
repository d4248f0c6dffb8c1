/// @file
/// The menu system's switches on the command line.
#pragma once

#include <string_view>

namespace zeb {

/// Whether a switch occurs anywhere in CommandTail, also inside a longer word. "/M" is found
/// in any case; every other switch only as given ("/F", "/X", "/B" in capitals).
bool SwitchGiven(std::string_view sw);

/// "/25", then "/43" (EGA only), then "/50" (VGA only): the last that applies sets ScreenLines.
void ApplyLineModeSwitches();

/// 1 on a monochrome adapter, in video mode 7 or with "/M", else 0.
int MonoModeFromStart();

}  // namespace zeb
