#pragma once
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

// A table cell read as a number the way the tables are written: leading blanks and a sign, then
// digits; anything else gives 0. Values beyond the 32-bit range stop at its ends instead of
// overflowing.
inline int32_t cellToInt(const std::string& text) {
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
