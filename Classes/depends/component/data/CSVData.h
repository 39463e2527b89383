#pragma once
#include <map>
#include <string>

#include "engine/base/Ref.h"

class CSVParse;

// One row of a configuration table, kept as column name -> cell text, plus the row's owned flag:
// a boolean in the user-default store under getKey(), absent meaning not owned. Records that give
// the same key share one flag.
class CSVData : public engine::Ref {
public:
    // Reads the row of the reader (null: an empty record) with the default type row and start
    // column.
    CSVData(CSVParse* reader, int row);
    ~CSVData() override;

    virtual std::string getKey() = 0;

    // Adds the row's cells: the columns named by the type row from the start column up to its
    // first empty cell, each looked up by header name.
    virtual void initData(CSVParse* reader, int row);
    // "" when the row has no such column.
    virtual std::string getData(const std::string& name) const;
    virtual bool isContainData(const std::string& name) const;
    // Adds the column or overwrites its text.
    virtual void insertData(const std::string& name, const std::string& text);
    virtual std::map<std::string, std::string> getCSVRowData() const;
    virtual void setCSVRowData(const std::map<std::string, std::string>& row);

    // Set / clear the owned flag, flushing the store at once.
    virtual void purchase();
    virtual void unPurchase();
    virtual bool isPurchase();

    virtual int getTypeRow() const { return _typeRow; }
    virtual void setTypeRow(int row) { _typeRow = row; }
    virtual int getStartCols() const { return _startCols; }
    virtual void setStartCols(int col) { _startCols = col; }

    // Writes the owned flag without flushing, for callers that change many flags and flush once.
    void storeOwnedFlag(bool owned);

private:
    void readRow(CSVParse* reader, int row);

    std::map<std::string, std::string> _rowData;
    int _typeRow = 0;
    int _startCols = 0;
};
