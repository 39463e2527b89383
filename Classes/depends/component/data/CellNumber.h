#pragma once
#include <cstdint>
#include <string>

// A table cell read as a whole number: blanks around it, an optional sign, then digits and
// nothing else, within the 32-bit range. False (value untouched) for anything else, an empty
// cell included: "12abc" or "1e999" is a mistake in the table, not the number 12 or 1.
bool parseCellInt(const std::string& text, int32_t* value);

// The cell as a number; 0, the default of every number column, when it does not read as one.
int32_t cellToInt(const std::string& text);

// For table loaders: true when the cell is empty (the column's default) or reads as a number;
// otherwise one log line naming the file, the row and the column, and false.
bool checkNumberCell(const std::string& text, const std::string& file, uint32_t row, const char* column);

// The leading whole number of a text, read as the C library's atoll reads it: blanks, an optional
// sign, then the digits up to the first other character, held at the 64-bit limits. False (value
// untouched) when no digit comes first: "1700000000x" is 1700000000, "x" is no number.
bool leadingInt64(const std::string& text, int64_t* value);
