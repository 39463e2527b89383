/*
 * Cuts list texts at a separator, first peeling off a pair of delimiters where asked, and formats
 * numbered names. Pieces are appended to the caller's vector, which is not emptied first.
 */
#include "StringHelper.h"

#include <cstdio>

void StringHelper::split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t p = text.find(separator); p != std::string::npos; p = text.find(separator, start)) {
        out.push_back(text.substr(start, p - start));
        start = p + separator.size();
    }
    // The rest after the last separator is a piece too: "a,b," gives "a", "b" and an empty string,
    // and an empty text gives one empty piece.
    out.push_back(text.substr(start));
}

bool StringHelper::splitWithForm(const std::string& text, const std::string& left, const std::string& right,
                                 std::vector<std::string>& out) {
    if (text.empty()) return false;
    size_t a = text.find(left);
    size_t b = text.find(right);
    if (a == std::string::npos || b == std::string::npos || a > b) return false;
    // The left delimiter counts as one character, whatever its length.
    if (b < a + 1) return false;
    // For "{a,b}" the delimiters stand at 0 and 4, so the three characters from index 1 are kept.
    std::string inner = text.substr(a + 1, b - a - 1);
    if (inner.empty()) return false;
    if (inner.find(left) != std::string::npos || inner.find(right) != std::string::npos) return false;
    split(inner, ",", out);
    return true;
}

bool StringHelper::splitWithForm(const std::string& text, std::vector<std::string>& out) {
    return splitWithForm(text, "{", "}", out);
}

std::string StringHelper::formatInt(const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
