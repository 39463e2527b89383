/*
 * Turns table text into whole numbers in two ways. The strict reader takes a cell only if all of
 * it is a number in 32-bit range; cellToInt and checkNumberCell build on it, one falling back to
 * 0, the other logging. The lenient reader stops at the first non-digit and clamps to 64 bits
 * instead of failing.
 */
#include "CellNumber.h"

#include <limits>

#include "engine/base/Log.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool parseCellInt(const std::string& text, int32_t* value) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    // Catches blank cells as well as a lone sign such as "-".
    if (b == e) return false;
    // Accumulated as the magnitude, checked against the range at each digit.
    const int64_t limit =
        negative ? -int64_t{std::numeric_limits<int32_t>::min()} : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t magnitude = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checking at each digit keeps the 64-bit magnitude from overflowing on long input.
        // "-2147483648" passes because the negative limit is one larger, while "2147483648" fails.
        if (magnitude > limit) return false;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

int32_t cellToInt(const std::string& text) {
    int32_t value = 0;
    return parseCellInt(text, &value) ? value : 0;
}

bool checkNumberCell(const std::string& text, const std::string& file, uint32_t row, const char* column) {
    int32_t value = 0;
    if (text.find_first_not_of(" \t") == std::string::npos || parseCellInt(text, &value)) return true;
    ENGINE_LOGE("%s row %u column \"%s\": \"%s\" is not a whole number; read as 0", file.c_str(), row, column,
                text.c_str());
    return false;
}

bool leadingInt64(const std::string& text, int64_t* value) {
    size_t i = 0;
    while (i < text.size() && (isBlank(text[i]) || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{std::numeric_limits<int64_t>::max()};
    uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Tests before multiplying, so nothing wraps; once at the limit, further digits leave it
        // there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // A magnitude of 2^63 has no positive int64_t form to negate, so the minimum is given
    // directly.
    if (negative) *value = magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    else *value = static_cast<int64_t>(magnitude);
    return true;
}
