/*
 * Gives the catalogue columns named accessors on top of the generic row map. The row map is the
 * source of truth: the string members are filled at construction and refreshed by each getter, so
 * a value in a member alone is lost at the next read.
 */
#include "CSVItem.h"

namespace {
const char kId[] = "id";
const char kMode[] = "mode";
const char kSort[] = "sort";
const char kType[] = "type";
const char kCoin[] = "coin";
const char kIconUrl[] = "icon_url";
const char kRes[] = "res";
}  // namespace

CSVItem::CSVItem(CSVParse* reader, int row) : CSVData(reader, row) {
    _id = getData(kId);
    _mode = getData(kMode);
    _sort = getData(kSort);
    _type = getData(kType);
    _coin = getData(kCoin);
    _iconUrl = getData(kIconUrl);
    _res = getData(kRes);
}

CSVItem* CSVItem::create(CSVParse* reader, int row) {
    auto* item = new CSVItem(reader, row);
    item->autorelease();
    return item;
}

#define CSV_ITEM_COLUMN(Getter, Setter, member, column) \
    std::string CSVItem::Getter() {                     \
        member = getData(column);                       \
        return member;                                  \
    }                                                   \
    void CSVItem::Setter(std::string value) {           \
        member = value;                                 \
        insertData(column, member);                     \
    }

// The id doubles as the owned flag's key, so setID makes isPurchase look at another flag; a flag
// stored under the old id is not moved.
CSV_ITEM_COLUMN(getID, setID, _id, kId)
CSV_ITEM_COLUMN(getMode, setMode, _mode, kMode)
CSV_ITEM_COLUMN(getSort, setSort, _sort, kSort)
CSV_ITEM_COLUMN(getType, setType, _type, kType)
CSV_ITEM_COLUMN(getCoin, setCoin, _coin, kCoin)
CSV_ITEM_COLUMN(getIconUrl, setIconUrl, _iconUrl, kIconUrl)
CSV_ITEM_COLUMN(getRes, setRes, _res, kRes)

#undef CSV_ITEM_COLUMN
