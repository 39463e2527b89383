/*
 * Keeps one table row as a map from column name to text, and its owned flag in the user-default
 * store. Both construction and initData go through readRow, which merges cells into the map
 * instead of replacing it. The flag lives outside the map: purchase, unPurchase and isPurchase
 * reach it through the key a subclass supplies.
 */
#include "CSVData.h"

#include "CSVParse.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

CSVData::CSVData(CSVParse* reader, int row) {
    // The base reading only: a derived override must not run on a half-built object.
    readRow(reader, row);
}

CSVData::~CSVData() = default;

void CSVData::initData(CSVParse* reader, int row) { readRow(reader, row); }

void CSVData::readRow(CSVParse* reader, int row) {
    // The constructor always reads with type row 0 and start column 0; values set afterwards count
    // only from the next initData.
    if (!reader || row < 0 || _typeRow < 0 || _startCols < 0) return;
    for (uint32_t c = static_cast<uint32_t>(_startCols);; ++c) {
        std::string name = reader->getData(static_cast<uint32_t>(_typeRow), c);
        if (name.empty()) break;
        // The cell is found by header name, not by c, so two columns with the same name end as one
        // entry.
        insertData(name, reader->getDatas(static_cast<uint32_t>(row), name.c_str()));
    }
}

std::string CSVData::getData(const std::string& name) const {
    auto it = _rowData.find(name);
    return it == _rowData.end() ? std::string() : it->second;
}

bool CSVData::isContainData(const std::string& name) const { return _rowData.count(name) != 0; }

void CSVData::insertData(const std::string& name, const std::string& text) { _rowData[name] = text; }

std::map<std::string, std::string> CSVData::getCSVRowData() const { return _rowData; }

void CSVData::setCSVRowData(const std::map<std::string, std::string>& row) { _rowData = row; }

void CSVData::storeOwnedFlag(bool owned) { engine::UserDefault::getInstance()->setBoolForKey(getKey(), owned); }

void CSVData::purchase() {
    ENGINE_LOGD("==purchase=====>get key: %s", getKey().c_str());
    storeOwnedFlag(true);
    engine::UserDefault::getInstance()->flush();
}

void CSVData::unPurchase() {
    storeOwnedFlag(false);
    engine::UserDefault::getInstance()->flush();
}

bool CSVData::isPurchase() {
    std::string key = getKey();
    ENGINE_LOGD("=======>get key: %s", key.c_str());
    return engine::UserDefault::getInstance()->getBoolForKey(key, false);
}
