#pragma once

#include <cmath>

namespace plat {

// Floating-point values become integers by rounding to nearest with ties to the even
// neighbour (221.5 -> 222, 222.5 -> 222), as the program's layout arithmetic expects.
inline int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // default FE_TONEAREST is ties-to-even
}

} // namespace plat
