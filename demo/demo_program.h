// DEMO.EXE: a small calendar on the menu system, drawn with its own attribute block.
#pragma once

#include <string>
#include <string_view>

#include "zebmenu/app/look.h"

namespace demo {

// The look it starts with while its stored block has never been configured.
zeb::app::Look DefaultLook();
// That look as a block behind marker.
std::string DefaultBlock(std::string_view marker);

// The calendar, inside a run of the menu system: until the end is confirmed.
int Calendar();

// Runs the calendar on the PC in use with storedBlock (53 bytes) as the block read from its
// executable; returns its exit status.
int RunDemo(std::string_view storedBlock);

}  // namespace demo
