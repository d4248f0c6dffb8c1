/// @file
/// Centred positions are halves at worst; they round to the nearest integer, a half to the
/// even neighbour (10.5 gives 10, 9.5 gives 10).
#pragma once

namespace zeb {

/// The value twice / 2, rounded that way, computed without floating point.
constexpr int HalfRoundedToEven(int twice) {
  const int floor = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  if (twice % 2 == 0) return floor;
  return floor % 2 == 0 ? floor : floor + 1;
}

static_assert(HalfRoundedToEven(21) == 10 && HalfRoundedToEven(19) == 10);
static_assert(HalfRoundedToEven(7) == 4 && HalfRoundedToEven(40) == 20);
static_assert(HalfRoundedToEven(-3) == -2 && HalfRoundedToEven(-1) == 0);
static_assert(HalfRoundedToEven(-5) == -2 && HalfRoundedToEven(-4) == -2);

}  // namespace zeb
