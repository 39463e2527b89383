/*
 * Checks how a table row becomes a record and how a record remembers that it is owned. Each test
 * writes a small table, parses it and builds records from its rows. The record keeps its cells in
 * a map from column name to text, which getters and setters work on directly. The owned flag is
 * kept outside the record, in the user store under the record's key, so records with equal keys
 * share it and it outlives them.
 */
#include <map>
#include <string>

#include "CSVItem.h"
#include "CSVParse.h"
#include "DataFixture.h"

namespace {

using Row = std::map<std::string, std::string>;

// A record keyed by its "name" cell, as the game's other row classes supply their own key.
class NamedRow : public CSVData {
public:
    NamedRow(CSVParse* reader, int row) : CSVData(reader, row) {}
    std::string getKey() override { return getData("name"); }
};

class CSVDataTest : public DataFixture {
protected:
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // After a failure the caller goes on with a null reader.
    CSVParse* table(std::initializer_list<const char*> rows) {
        writeTable("t.csv", rows);
        CSVParse* reader = CSVParse::create("t.csv", false);
        EXPECT_NE(reader, nullptr);
        return reader;
    }
};

}  // namespace

// In the case with names from another row, row 1 names the first column "sort". Its cell is then
// found through the header, where "sort" is the second column, so the value is "hair" and not "a".
TEST_F(CSVDataTest, RowMapTakesTheHeaderColumnsUpToTheFirstEmptyCell) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        int typeRow;
        int startCols;
        Row expected;
    } cases[] = {
        {"plain", {"id,sort,coin", "a,hair,-30"}, 0, 0, {{"id", "a"}, {"sort", "hair"}, {"coin", "-30"}}},
        {"stops at empty header cell", {"id,sort,,coin", "a,hair,x,-30"}, 0, 0, {{"id", "a"}, {"sort", "hair"}}},
        {"repeated header takes the first column", {"id,id,sort", "a,b,hair"}, 0, 0, {{"id", "a"}, {"sort", "hair"}}},
        {"short row keeps the columns", {"id,sort,coin", "a"}, 0, 0, {{"id", "a"}, {"sort", ""}, {"coin", ""}}},
        {"start column", {"id,sort,coin", "a,hair,-30"}, 0, 1, {{"sort", "hair"}, {"coin", "-30"}}},
        {"names from another row, cells by the header", {"id,sort", "sort,id", "a,hair"}, 1, 0,
         {{"sort", "hair"}, {"id", "a"}}},
        {"header only names itself", {"id,sort"}, 0, 0, {{"id", ""}, {"sort", ""}}},
    };
    for (const auto& c : cases) {
        CSVParse* reader = table(c.rows);
        // The constructor reads with the defaults; initData reads again with the case's settings.
        auto* record = new NamedRow(nullptr, 0);
        record->setTypeRow(c.typeRow);
        record->setStartCols(c.startCols);
        // Row 0 is the header, so the data is row 1, or row 2 when row 1 supplies the names. The
        // header-only table has no row 1 and still yields its columns, with empty text.
        record->initData(reader, c.typeRow == 0 ? 1 : 2);
        EXPECT_EQ(record->getCSVRowData(), c.expected) << c.name;
        record->release();
    }
}

TEST_F(CSVDataTest, ItemGettersReadTheRowMapAgainAndSettersWriteIt) {
    CSVParse* reader = table({"id,mode,sort,type,coin,icon_url,res", "top_3,m,top,2,-30,icon.png,res.png"});
    CSVItem* item = CSVItem::create(reader, 1);
    EXPECT_EQ(item->getID(), "top_3");
    EXPECT_EQ(item->getMode(), "m");
    EXPECT_EQ(item->getSort(), "top");
    EXPECT_EQ(item->getType(), "2");
    EXPECT_EQ(item->getCoin(), "-30");
    EXPECT_EQ(item->getIconUrl(), "icon.png");
    EXPECT_EQ(item->getRes(), "res.png");
    EXPECT_EQ(item->getKey(), "top_3");

    item->setID("T");
    EXPECT_EQ(item->getData("id"), "T");
    item->insertData("id", "U");
    EXPECT_EQ(item->getID(), "U");
    item->setCoin("7");
    EXPECT_EQ(item->getData("coin"), "7");

    // Replacing the map drops the columns that are not in the new one. The id getter then returns
    // empty text, the same answer as for a column that never existed.
    item->setCSVRowData({{"sort", "hat"}});
    EXPECT_EQ(item->getID(), "");
    EXPECT_EQ(item->getSort(), "hat");
    EXPECT_FALSE(item->isContainData("id"));
    EXPECT_TRUE(item->isContainData("sort"));
    EXPECT_EQ(item->getData("missing"), "");
}

TEST_F(CSVDataTest, OwnedFlagLivesInTheStoreUnderTheKeyAcrossRuns) {
    CSVParse* reader = table({"id,sort", "shoe_1,shoe", "shoe_1,shoe", "shoe_2,shoe", ",shoe"});
    CSVItem* first = CSVItem::create(reader, 1);
    CSVItem* twin = CSVItem::create(reader, 2);
    CSVItem* other = CSVItem::create(reader, 3);
    EXPECT_FALSE(first->isPurchase());

    first->purchase();
    EXPECT_TRUE(first->isPurchase());
    EXPECT_TRUE(twin->isPurchase()) << "records with one key share one flag";
    EXPECT_FALSE(other->isPurchase());
    EXPECT_TRUE(engine::log::capturedContains("==purchase=====>get key: shoe_1"));

    // A new run reads the flag from the file.
    reopenStore();
    EXPECT_TRUE(CSVItem::create(reader, 1)->isPurchase());
    first->unPurchase();
    reopenStore();
    // This record was made before the store was reopened twice. It still gives the current answer,
    // so the flag is looked up at the call and not remembered in the record.
    EXPECT_FALSE(first->isPurchase());

    // A record of another class uses its own key, the empty one included.
    NamedRow* named = new NamedRow(table({"name", "shoe_2"}), 1);
    named->purchase();
    EXPECT_TRUE(other->isPurchase());
    named->release();
    CSVItem* noId = CSVItem::create(reader, 4);
    noId->purchase();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(""));
}
