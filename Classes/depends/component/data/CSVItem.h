#pragma once
#include <string>

#include "CSVData.h"

// A row of the item catalogue. Every getter reads its column from the row map again (so a change
// made with insertData or setCSVRowData shows at once); every setter writes the row map too.
// The owned flag's key is the item's id.
class CSVItem : public CSVData {
public:
    CSVItem(CSVParse* reader, int row);
    // Autoreleased record of the reader's row.
    static CSVItem* create(CSVParse* reader, int row);

    std::string getKey() override { return getID(); }

    virtual std::string getID();
    virtual void setID(std::string id);
    virtual std::string getMode();
    virtual void setMode(std::string mode);
    virtual std::string getSort();
    virtual void setSort(std::string sort);
    virtual std::string getType();
    virtual void setType(std::string type);
    virtual std::string getCoin();
    virtual void setCoin(std::string coin);
    virtual std::string getIconUrl();
    virtual void setIconUrl(std::string iconUrl);
    virtual std::string getRes();
    virtual void setRes(std::string res);

private:
    std::string _id;
    std::string _mode;
    std::string _sort;
    std::string _type;
    std::string _coin;
    std::string _iconUrl;
    std::string _res;
};
