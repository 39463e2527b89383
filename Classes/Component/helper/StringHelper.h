#pragma once
#include <string>
#include <vector>

// Splits short list texts, such as the braced bone lists of the tool tables ({a,b}), and fills
// numbered names ("option_%d").
class StringHelper {
public:
    // Appends the pieces of text between separators to out (empty pieces kept, nothing trimmed).
    // An empty separator gives the whole text as the only piece.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
    // Splits the text between the first left and the first right delimiter on commas into out.
    // False, with out untouched, when the delimiters are missing, out of order, nested or empty inside.
    static bool splitWithForm(const std::string& text, const std::string& left, const std::string& right,
                              std::vector<std::string>& out);
    static bool splitWithForm(const std::string& text, std::vector<std::string>& out);
    // The printf-style format with one integer, such as "backlog_%d" or "ui/achievement/%d.png";
    // at most 255 characters.
    static std::string formatInt(const char* format, int value);
};
