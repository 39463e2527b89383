/*
 * Loads a table file into memory and answers lookups by row and column, or by header name.
 * loadFile reads the bytes, unscrambles them if asked, and hands them to parse, which cuts rows at
 * carriage returns and has split cut each row into cells. Lookups read the stored rows and answer
 * a missing cell with an empty string rather than null.
 */
#include "CSVParse.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "SecretUtility.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace {
const char kEmpty[] = "";

// Whole file through the C library; false when it cannot be opened. An empty file is 0 bytes read.
bool readWholeFile(const std::string& fullPath, std::vector<char>& out) {
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
}  // namespace

CSVParse::CSVParse() : _separators(",") {}

CSVParse::~CSVParse() = default;

CSVParse* CSVParse::create(const char* path, bool scrambled) {
    auto* reader = new CSVParse();
    if (reader->loadFile(path, scrambled)) {
        reader->autorelease();
        return reader;
    }
    delete reader;
    return nullptr;
}

bool CSVParse::loadFile(const char* path, bool scrambled) {
    if (!path) return false;
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    std::vector<char> bytes;
    const bool read = !full.empty() && readWholeFile(full, bytes);
    // Recorded before the early return, so failed loads are noted as well.
    engine::AssetRecord::noteLoad(path, "table", read);
    if (!read) return false;
    if (scrambled) {
        // Unscrambled here rather than by SecretUtility::encryptFile, whose empty result cannot tell
        // an empty file (an empty table) from a missing one.
        std::vector<uint8_t> block(bytes.begin(), bytes.end());
        SecretUtility::scramble(block);
        parse(reinterpret_cast<const char*>(block.data()), block.size());
        return true;
    }
    parse(bytes.data(), bytes.size());
    return true;
}

void CSVParse::parse(const char* bytes, size_t size) {
    std::string text(bytes, size);  // zero bytes included
    if (text.find('\r') == std::string::npos && text.find('\n') != std::string::npos) {
        ENGINE_LOGW("CSVParse: table has line feeds but no carriage return; its lines are read as one row");
    }
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, '\r')) {
        // The line feed of a CR LF pair lands at the start of the next piece: "a\r\nb\r\n" is read
        // as "a", "\nb" and "\n", which leaves the rows a and b and an empty piece that is
        // skipped.
        size_t lf = piece.rfind('\n');
        if (lf != std::string::npos) piece.erase(lf, 1);
        if (piece.empty()) continue;
        std::vector<std::string> row;
        split(row, piece);
        _rows.push_back(std::move(row));
    }
}

// Each helper returns the position where its cell stops, and the next cell starts one past it.
// "a,b," stops at 1, 3 and 4, giving a, b and an empty last cell, because a separator at the end
// still opens a cell.
void CSVParse::split(std::vector<std::string>& dest, const std::string& line) {
    const size_t len = line.size();
    size_t p = 0;
    size_t stop;
    do {
        std::string cell;
        if (p < len && line[p] == '"')
            stop = advquoted(line, cell, p + 1);
        else
            stop = advplain(line, cell, p);
        dest.push_back(std::move(cell));
        p = stop + 1;
    } while (stop < len);
}

size_t CSVParse::advplain(const std::string& line, std::string& cell, size_t start) {
    // Reached after a trailing separator; returning the length ends the loop in split.
    if (start >= line.size()) {
        cell.clear();
        return line.size();
    }
    size_t stop = line.find_first_of(_separators, start);
    if (stop == std::string::npos) stop = line.size();
    cell.assign(line, start, stop - start);
    return stop;
}

// For "x,y",z the search starts at 1 and finds the closing quote at 4, so the cell is x,y and 5,
// the comma, is returned. Separators between the quotes are therefore kept as text.
size_t CSVParse::advquoted(const std::string& line, std::string& cell, size_t start) {
    size_t close = start < line.size() ? line.find('"', start) : std::string::npos;
    if (close == std::string::npos) {
        // Unclosed quote: an empty cell, and reading goes on just after the quote.
        cell.clear();
        // split adds 1 to this, so it resumes at start: a row of "ab,c with no closing quote gives
        // an empty cell, then ab, then c.
        return start - 1;
    }
    cell.assign(line, start, close - start);
    return close + 1;
}

uint32_t CSVParse::getRows() const { return static_cast<uint32_t>(_rows.size()); }

const char* CSVParse::getData(uint32_t row, uint32_t col) {
    if (row >= _rows.size() || col >= _rows[row].size()) return kEmpty;
    return _rows[row][col].c_str();
}

// An unknown name gives kNoColumn, which getData treats as out of range and answers with "". The
// search uses row 0, so the whole header is covered even when the wanted row is shorter.
const char* CSVParse::getDatas(uint32_t row, const char* name) { return getData(row, findColsData(0, name)); }

uint32_t CSVParse::findColsData(uint32_t row, const char* name) {
    if (!name || row >= _rows.size() || _rows.empty()) return kNoColumn;
    const auto& header = _rows[0];
    // A row of 2 cells under a header of 5 can match only the first 2 names.
    size_t limit = std::min(_rows[row].size(), header.size());
    for (size_t c = 0; c < limit; ++c) {
        if (header[c] == name) return static_cast<uint32_t>(c);
    }
    return kNoColumn;
}
