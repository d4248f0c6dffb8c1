// Bar item 2: frame styles and colours of the menu levels.
#pragma once

#include <cstdint>

// The level menu, with an element menu for each level and the reset to the default block; it
// hands back to the bar when the level menu is left.
void RunLevelMenu();

// The element menu's entry for the frame style; the others are colours.
inline constexpr int kFrameStyleElement = 1;

// Level menu item levelItem (1 to 6) edits level levelItem - 1 (the bar, the four menu levels,
// the monochrome set); element menu item element (1 to 7) is byte element of that level's
// record. Puts value there, provided the working block (a short read leaves it short) reaches
// that far.
void WriteLevelByte(int levelItem, int element, std::uint8_t value);
// The byte WriteLevelByte writes, as it is now; 0 where the working block falls short of it.
std::uint8_t LevelByte(int levelItem, int element);
