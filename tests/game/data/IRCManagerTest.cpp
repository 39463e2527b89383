/*
 * Checks the shop catalogue: finding items, deciding how one is unlocked and at what price, and
 * keeping the balance and the owned flags in the user store. A table is loaded into the shared
 * catalogue object, and items are then addressed by id or by category and position. Prices are
 * negative amounts that are added to the balance. Owned flags are stored under the item's id next
 * to the game's other saved values, so the tests also cover ids that repeat, are empty or clash
 * with those. Reopening the store shows what was really written.
 */
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "CellNumber.h"
#include "IRCManager.h"

namespace {

class IRCManagerTest : public DataFixture {
protected:
    // The categories are mixed on purpose: hair_3 is the fourth row but the third hair item. Tests
    // that need other rows call load again, which replaces this catalogue.
    void SetUp() override {
        DataFixture::SetUp();
        load({"id,mode,sort,type,coin,icon_url,res",
              "hair_1,,hair,0,,,",
              "hair_2,,hair,1,,,",
              "top_1,,top,2,-30,,",
              "hair_3,,hair,2,10,,",
              "top_2,,top,3,-5,,",
              "top_3,,top,2,abc,,",
              "top_4,,top,abc,0,,"});
    }
    // The catalogue object is shared by the tests, so its items are dropped here before the base
    // class closes the store.
    void TearDown() override {
        catalogue->clearDatas();
        DataFixture::TearDown();
    }
    void load(std::initializer_list<const char*> rows) {
        writeTable(IRCManager::kCatalogueFile, rows);
        catalogue->initConfig(IRCManager::kCatalogueFile);
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (CSVItem* item : catalogue->getItemCollector()) out.push_back(item->getID());
        return out;
    }

    IRCManager* catalogue = IRCManager::getInstance();
};

}  // namespace

// Positions below one are treated as one, while a position past the end finds nothing. The
// category must match exactly, including upper and lower case.
TEST_F(IRCManagerTest, PositionsCountFromOneWithinTheCategory) {
    struct Case {
        const char* category;
        int64_t position;
        const char* id;  // null: no item
    } cases[] = {
        {"hair", -3, "hair_1"}, {"hair", 0, "hair_1"}, {"hair", 1, "hair_1"}, {"hair", 2, "hair_2"},
        {"hair", 3, "hair_3"},  {"hair", 4, nullptr},  {"top", 2, "top_2"},   {"Hair", 1, nullptr},
        {"", 1, nullptr},
    };
    for (const auto& c : cases) {
        CSVItem* item = catalogue->findCSVItem(c.category, c.position);
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.position));
        if (c.id) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getID(), c.id);
        } else {
            EXPECT_EQ(item, nullptr);
        }
    }
    // The std::string argument selects the lookup by id; the two-argument form goes by category
    // and position.
    EXPECT_EQ(catalogue->findCSVItem(std::string("top_3"))->getSort(), "top");
    EXPECT_EQ(catalogue->findCSVItem(std::string("nope")), nullptr);
}

// Type 1 is unlocked by a reward and type 2 by paying; 0, 3, unreadable text and a missing item
// count as free. The price comes from the coin cell whatever the kind, so top_2 is free and still
// reports -5. hair_3 is left out because its positive amount varies with the clock.
TEST_F(IRCManagerTest, UnlockKindAndPriceByCellsAndOwnership) {
    struct Case {
        const char* category;
        int64_t position;
        int32_t kind;
        int32_t price;  // for items whose answer does not depend on the clock
    } cases[] = {
        {"hair", 1, kItemUnlockFree, 0},  {"hair", 2, kItemUnlockRewarded, 0}, {"top", 1, kItemUnlockVGC, -30},
        {"top", 2, kItemUnlockFree, -5},  {"top", 3, kItemUnlockVGC, 0},       {"top", 4, 0, 0},
        {"hat", 1, kItemUnlockFree, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.position));
        EXPECT_EQ(catalogue->isFree(c.category, c.position), c.kind);
        EXPECT_EQ(catalogue->getVGC(c.category, c.position), c.price);
    }
    // Owned: free and priceless whatever the cells say.
    catalogue->purchase("top", 1);
    catalogue->purchase(std::string("hair_2"));
    catalogue->purchase(std::string("nope"));
    EXPECT_EQ(catalogue->isFree("top", 1), kItemUnlockFree);
    EXPECT_EQ(catalogue->getVGC("top", 1), 0);
    EXPECT_EQ(catalogue->isFree("hair", 2), kItemUnlockFree);
    // Buying an id that is not in the catalogue must not leave a flag in the store, or a later
    // table with that id would show it as owned.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("nope"));
}

// A positive amount is either offered in full or reads 0, and the choice holds for a whole
// wall-clock second. The price shown and the price charged within that second therefore agree.
TEST_F(IRCManagerTest, PositiveAmountIsOfferedPerWallSecondWithoutTouchingRand) {
    std::srand(1234);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(std::rand());

    // The generator is seeded again with the same value and the catalogue is queried in between.
    // If getVGC reseeded or drew from rand(), the eight numbers taken afterwards would differ from
    // the first eight.
    std::srand(1234);
    std::set<int32_t> answers;
    for (int s = 0; s < 64; ++s) {
        // Both readings lie in the same second, one near its start and one near its end. Over the
        // 64 seconds both answers must turn up, so a constant answer fails too.
        clock.setWall(1767225600.0 + s + 0.05);
        const int32_t early = catalogue->getVGC("hair", 3);
        clock.setWall(1767225600.0 + s + 0.95);
        EXPECT_EQ(catalogue->getVGC("hair", 3), early) << "second " << s;
        EXPECT_TRUE(early == 0 || early == 10) << early;
        answers.insert(early);
    }
    EXPECT_EQ(answers, (std::set<int32_t>{0, 10}));

    std::vector<int> after;
    for (int i = 0; i < 8; ++i) after.push_back(std::rand());
    EXPECT_EQ(after, expected) << "the process's rand() sequence must not be reseeded";
}

TEST_F(IRCManagerTest, BalanceAddsFlushesAndSaturates) {
    EXPECT_EQ(catalogue->getTotalVGC(), 0);
    catalogue->addVGC(3);
    catalogue->addVGC(-5);
    // No flush is called here. The reopened store has the value because addVGC wrote it out. The
    // balance may go below zero: 3 - 5 gives -2.
    EXPECT_EQ(reopenStore()->getIntegerForKey("data_key_vgc"), -2);
    EXPECT_EQ(catalogue->getTotalVGC(), -2);

    // The spending protocol: 20 fans do not buy a 30-fan item, 30 do.
    catalogue->addVGC(22);
    EXPECT_LT(catalogue->getTotalVGC() + catalogue->getVGC("top", 1), 0);
    catalogue->addVGC(10);
    ASSERT_GE(catalogue->getTotalVGC() + catalogue->getVGC("top", 1), 0);
    // The price has to be read before the purchase, because an owned item reports 0 and nothing
    // would then be charged.
    const int32_t price = catalogue->getVGC("top", 1);
    catalogue->purchase("top", 1);
    catalogue->addVGC(price);
    EXPECT_EQ(catalogue->getTotalVGC(), 0);
    EXPECT_EQ(catalogue->isFree("top", 1), kItemUnlockFree);

    catalogue->addVGC(INT32_MAX);
    catalogue->addVGC(INT32_MAX);
    EXPECT_EQ(catalogue->getTotalVGC(), INT32_MAX);
    // The first of these takes INT32_MAX to -1. The second would pass the lower end and stops at
    // INT32_MIN instead of wrapping around.
    catalogue->addVGC(INT32_MIN);
    catalogue->addVGC(INT32_MIN);
    EXPECT_EQ(catalogue->getTotalVGC(), INT32_MIN);
}

TEST_F(IRCManagerTest, RowsSharingAnIdShareOneFlagAndAnEmptyIdIsAKeyToo) {
    load({"id,sort,type,coin",
          "a,hair,1,",
          ",hair,2,-10",
          "a,top,2,-30",
          "b,hair,2,-30"});
    // Rows with a repeated or empty id stay in the catalogue, in table order.
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "", "a", "b"}));
    EXPECT_TRUE(engine::log::capturedContains("row 2 has no id")) << "an empty id is worth a warning";
    EXPECT_FALSE(engine::log::capturedContains("row 3")) << "a repeated id is not";

    // Buying the top "a" owns the hair "a" as well.
    EXPECT_EQ(catalogue->isFree("hair", 1), kItemUnlockRewarded);
    catalogue->purchase("top", 1);
    EXPECT_EQ(catalogue->isFree("hair", 1), kItemUnlockFree);
    EXPECT_TRUE(catalogue->findCSVItem("hair", 1)->isPurchase());
    EXPECT_EQ(catalogue->findCSVItem(std::string("a"))->getSort(), "hair") << "the first row of an id is found";

    // The empty id's flag goes through the store and comes back in the next run.
    EXPECT_EQ(catalogue->isFree("hair", 2), kItemUnlockVGC);
    catalogue->purchase("hair", 2);
    EXPECT_TRUE(reopenStore()->getBoolForKey("", false));
    // The table is loaded again after the store was reopened. Ownership comes back through the
    // ids, although the items are new objects.
    load({"id,sort,type,coin", "a,hair,1,", ",hair,2,-10"});
    EXPECT_EQ(catalogue->isFree("hair", 2), kItemUnlockFree);
    EXPECT_EQ(catalogue->getVGC("hair", 2), 0);
    EXPECT_TRUE(catalogue->findCSVItem("hair", 1)->isPurchase());
}

// An owned flag is saved directly under the item's id. An item named like another saved value
// would overwrite it when bought, for example the balance under data_key_vgc, so such rows are
// refused while the table is loaded.
TEST_F(IRCManagerTest, IdsThatAreOtherSavedKeysAreRefusedAndTheirValuesKept) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("data_key_vgc", 50);
    store->setIntegerForKey("user_key_level", 4);
    store->setBoolForKey("isFirstInstall", true);
    store->setStringForKey("ADS_REWARD_ITEM_PREFIX_x_REWARD_ID_SUFIX", "hair_1");
    store->flush();
    engine::log::clearCaptured();
    load({"id,sort,type,coin",
          "data_key_vgc,hair,1,",
          "user_key_level,hair,2,-5",
          "isFirstInstall,hair,1,",
          "ADS_REWARD_ITEM_PREFIX_x_REWARD_ID_SUFIX,hair,1,",
          "b,hair,2,-30"});
    EXPECT_EQ(ids(), (std::vector<std::string>{"b"}));
    for (const char* line : {"row 1: id \"data_key_vgc\" is a key", "row 2: id \"user_key_level\" is a key",
                             "row 3: id \"isFirstInstall\" is a key",
                             "row 4: id \"ADS_REWARD_ITEM_PREFIX_x_REWARD_ID_SUFIX\" is a key"}) {
        EXPECT_TRUE(engine::log::capturedContains(line)) << line;
    }
    // Buying, relocking and reading the refused ids leave the values under those keys alone.
    for (const char* id : {"data_key_vgc", "user_key_level", "isFirstInstall"}) catalogue->purchase(std::string(id));
    catalogue->relockRewardedItems();
    // The old pointer is no longer valid once reopenStore has destroyed the instance, so it is
    // replaced here.
    store = reopenStore();
    EXPECT_EQ(store->getIntegerForKey("data_key_vgc"), 50);
    EXPECT_EQ(store->getIntegerForKey("user_key_level"), 4);
    EXPECT_TRUE(store->getBoolForKey("isFirstInstall"));
    EXPECT_EQ(store->getStringForKey("ADS_REWARD_ITEM_PREFIX_x_REWARD_ID_SUFIX"), "hair_1");
}

// Spaces around a number and a leading plus are accepted. A tail, a fraction, an exponent, hex or
// a space after the sign makes the whole cell 0. A number out of range is also 0, not the nearest
// limit: 2147483647 is kept and 2147483648 reads 0.
TEST_F(IRCManagerTest, NumberCellsMustBeWholeNumbersAndBadOnesAreNamed) {
    // Read alone: the whole cell or 0.
    struct Read {
        const char* cell;
        int32_t value;
    } reads[] = {
        {"12", 12},   {" 12 ", 12},  {"+5", 5},      {"-30", -30},        {"", 0},
        {"12abc", 0}, {"1e999", 0},  {"1.5", 0},     {"0x10", 0},         {"- 5", 0},
        {"-", 0},     {"abc", 0},    {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"-99999999999", 0},
    };
    for (const auto& r : reads) EXPECT_EQ(cellToInt(r.cell), r.value) << '"' << r.cell << '"';

    // In the catalogue: a bad cell is logged with its file, row and column, and reads as 0.
    struct Row {
        const char* line;
        int32_t kind;
        int32_t price;
        const char* logged;  // null: no line for this row
    } rows[] = {
        {"i1,c,2,-30", kItemUnlockVGC, -30, nullptr},
        {"i2,c,2, -30 ", kItemUnlockVGC, -30, nullptr},
        {"i3,c,2,", kItemUnlockVGC, 0, nullptr},
        {"i4,c,2,-12abc", kItemUnlockVGC, 0, "row 4 column \"coin\": \"-12abc\""},
        {"i5,c,2,-1e999", kItemUnlockVGC, 0, "row 5 column \"coin\": \"-1e999\""},
        {"i6,c,2,-99999999999", kItemUnlockVGC, 0, "row 6 column \"coin\": \"-99999999999\""},
        {"i7,c,2x,-5", kItemUnlockFree, -5, "row 7 column \"type\": \"2x\""},
        {"i8,c,1e0,", kItemUnlockFree, 0, "row 8 column \"type\": \"1e0\""},
        {"i9,c,abc,abc", kItemUnlockFree, 0, "row 9 column \"type\": \"abc\""},
    };
    std::string text = "id,sort,type,coin\r\n";
    for (const auto& r : rows) text += std::string(r.line) + "\r\n";
    assets.write(IRCManager::kCatalogueFile, text);
    engine::log::clearCaptured();
    catalogue->initConfig(IRCManager::kCatalogueFile);
    int64_t position = 0;
    // The rows share one category and none is refused, so the position in the category equals the
    // row number in the log line.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        ++position;
        EXPECT_EQ(catalogue->isFree("c", position), r.kind);
        EXPECT_EQ(catalogue->getVGC("c", position), r.price);
        // The trailing space ends the number, so "row 1 " would not match a line about row 10.
        const std::string row = "row " + std::to_string(position) + " ";
        if (r.logged) {
            EXPECT_TRUE(engine::log::capturedContains(std::string(IRCManager::kCatalogueFile) + " " + r.logged));
        } else {
            EXPECT_FALSE(engine::log::capturedContains(row));
        }
    }
    // Row 9 has two bad cells but the table holds one expected line per row, so the second is
    // checked here.
    EXPECT_TRUE(engine::log::capturedContains("row 9 column \"coin\": \"abc\""));
}

// SetUp has already loaded seven items. A table that is empty or cannot be read must leave none of
// them behind, and the log line has to carry the path. Questions about an item then get the answer
// for a missing one, which is free.
TEST_F(IRCManagerTest, AnEmptyOrUnreadableTableIsLogged) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* logged;
    } cases[] = {
        {"no bytes", "", "has no item rows"},
        {"a header only", "id,mode,sort,type,coin,icon_url,res\r\n", "has no item rows"},
        {"no file", nullptr, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Configs/") + (c.text ? "empty.csv" : "missing.csv");
        if (c.text) assets.write(path, c.text);
        engine::log::clearCaptured();
        catalogue->initConfig(path);
        EXPECT_TRUE(ids().empty());
        EXPECT_EQ(catalogue->isFree("hair", 1), kItemUnlockFree);
        EXPECT_TRUE(engine::log::capturedContains("IRCManager: " + path + " " + c.logged));
    }
}

// Relocking takes back items unlocked by a reward and leaves those that were paid for or free. An
// id that also appears on a row of another kind is kept, since the shared flag may stand for a
// payment.
TEST_F(IRCManagerTest, RelockClearsOnlyVideoUnlocksThatNoOtherKindShares) {
    load({"id,sort,type,coin",
          "video_1,hair,1,",
          "video_2,hair,1,",
          "fans_1,hair,2,-30",
          "free_1,hair,0,",
          "shared,top,2,-10",
          "shared,top,1,"});
    for (const char* id : {"video_1", "fans_1", "free_1", "shared"}) catalogue->purchase(std::string(id));

    // The result counts flags that were really cleared. video_1 was owned and is relocked; video_2
    // was never bought and does not count, so the answer is 1.
    EXPECT_EQ(catalogue->relockRewardedItems(), 1);
    auto* store = reopenStore();
    EXPECT_FALSE(store->getBoolForKey("video_1"));
    EXPECT_FALSE(store->getBoolForKey("video_2"));
    EXPECT_TRUE(store->getBoolForKey("fans_1"));
    EXPECT_TRUE(store->getBoolForKey("free_1"));
    EXPECT_TRUE(store->getBoolForKey("shared")) << "paid for with fans";

    // A list handed in directly may hold both kinds under one id, in either order.
    engine::Vector<CSVItem*> items;
    // Here the reward row comes before the paid one, the reverse of "shared" above. A check that
    // looked only at earlier rows would wrongly relock this id.
    for (const char* type : {"1", "2"}) {
        CSVItem* item = CSVItem::create(nullptr, 0);
        item->setID("twin");
        item->setSort("top");
        item->setType(type);
        items.pushBack(item);
    }
    catalogue->setItemCollector(items);
    catalogue->purchase(std::string("twin"));
    EXPECT_EQ(catalogue->relockRewardedItems(), 0);
    EXPECT_TRUE(reopenStore()->getBoolForKey("twin"));
}
