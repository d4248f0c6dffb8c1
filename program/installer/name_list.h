// A list of names to pick one from, in a window below the current one: the arrows, Home, End,
// PgUp, PgDn and the wheel move the mark, Enter or a click picks, ESC, the close mark or the
// right button closes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The index of the name picked, nothing when the list was closed. Names too many for the
// screen scroll through as many rows as fit.
std::optional<std::size_t> PickName(const std::vector<std::string>& names);
