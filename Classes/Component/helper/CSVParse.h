#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Reader of the game's comma-separated tables. Row 0 is the header row naming the columns.
// Rows end at CR (a CR LF pair counts as one end); cells are kept exactly as read.
class CSVParse : public engine::Ref {
public:
    static constexpr uint32_t kNoColumn = 0xFFFFFFFFu;

    // Autoreleased reader holding the file's table, or null when its bytes cannot be obtained.
    static CSVParse* create(const char* path, bool scrambled);

    ~CSVParse() override;

    // Number of rows, the header row included.
    uint32_t getRows() const;
    // Text of a cell; "" when the row or the column does not exist. Valid while the reader lives.
    const char* getData(uint32_t row, uint32_t col);
    // Cell of the row in the column whose header cell equals name (exact, case-sensitive).
    const char* getDatas(uint32_t row, const char* name);
    // Index of the first header cell equal to name, looking at no more columns than the given row
    // holds; kNoColumn when there is none or the row does not exist.
    uint32_t findColsData(uint32_t row, const char* name);

    bool loadFile(const char* path, bool scrambled);
    // Appends the cells of one row's text to dest.
    void split(std::vector<std::string>& dest, const std::string& line);
    // Quoted cell starting just after its opening quote; returns where the next separator stands.
    size_t advquoted(const std::string& line, std::string& cell, size_t start);
    // Plain cell; returns the position of the separator that ends it (or the text's length).
    size_t advplain(const std::string& line, std::string& cell, size_t start);

protected:
    CSVParse();

private:
    void parse(const char* bytes, size_t size);

    std::string _separators;
    std::vector<std::vector<std::string>> _rows;
};
