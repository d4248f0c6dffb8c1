// DEMO.EXE: a small calendar on the menu system, drawn with its own attribute block.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// The look it starts with while its stored block has never been configured, behind the
// stored block's marker.
std::string DefaultBlock(std::string_view marker);

// Runs the calendar to its end with the block read from its executable; returns its exit
// status.
int RunDemo(std::string_view storedBlock);

}  // namespace demo
