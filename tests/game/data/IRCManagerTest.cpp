#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "IRCManager.h"

namespace {

class IRCManagerTest : public DataFixture {
protected:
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
    EXPECT_EQ(catalogue->findCSVItem(std::string("top_3"))->getSort(), "top");
    EXPECT_EQ(catalogue->findCSVItem(std::string("nope")), nullptr);
}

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
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("nope"));
}

TEST_F(IRCManagerTest, PositiveAmountIsOfferedPerWallSecondWithoutTouchingRand) {
    std::srand(1234);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(std::rand());

    std::srand(1234);
    std::set<int32_t> answers;
    for (int s = 0; s < 64; ++s) {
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
    EXPECT_EQ(reopenStore()->getIntegerForKey("data_key_vgc"), -2);
    EXPECT_EQ(catalogue->getTotalVGC(), -2);

    // The spending protocol: 20 fans do not buy a 30-fan item, 30 do.
    catalogue->addVGC(22);
    EXPECT_LT(catalogue->getTotalVGC() + catalogue->getVGC("top", 1), 0);
    catalogue->addVGC(10);
    ASSERT_GE(catalogue->getTotalVGC() + catalogue->getVGC("top", 1), 0);
    const int32_t price = catalogue->getVGC("top", 1);
    catalogue->purchase("top", 1);
    catalogue->addVGC(price);
    EXPECT_EQ(catalogue->getTotalVGC(), 0);
    EXPECT_EQ(catalogue->isFree("top", 1), kItemUnlockFree);

    catalogue->addVGC(INT32_MAX);
    catalogue->addVGC(INT32_MAX);
    EXPECT_EQ(catalogue->getTotalVGC(), INT32_MAX);
    catalogue->addVGC(INT32_MIN);
    catalogue->addVGC(INT32_MIN);
    EXPECT_EQ(catalogue->getTotalVGC(), INT32_MIN);
}

TEST_F(IRCManagerTest, LoadSkipsRowsWhoseIdCannotBeAnOwnedFlag) {
    load({"id,sort,type,coin",
          "a,hair,1,",
          ",hair,0,",
          "a,hair,2,-30",
          "data_key_vgc,hair,0,",
          "user_key_level,hair,0,",
          "Year,hair,0,",
          "BgMusic,hair,0,",
          "ADS_REWARD_ITEM_PREFIX_x,hair,0,",
          "b,hair,2,-30"});
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(catalogue->findCSVItem("hair", 2)->getID(), "b");
    EXPECT_EQ(catalogue->isFree("hair", 1), kItemUnlockRewarded) << "the first row of an id wins";
    for (const char* line : {"row 2 has no id", "row 3 repeats the id \"a\"", "\"data_key_vgc\" is a key",
                             "\"user_key_level\" is a key", "\"Year\" is a key", "\"BgMusic\" is a key",
                             "\"ADS_REWARD_ITEM_PREFIX_x\" is a key"}) {
        EXPECT_TRUE(engine::log::capturedContains(line)) << line;
    }
    // Buying an item no longer writes over the balance.
    catalogue->addVGC(50);
    catalogue->purchase(std::string("data_key_vgc"));
    EXPECT_EQ(catalogue->getTotalVGC(), 50);

    catalogue->initConfig("Configs/missing.csv");
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(catalogue->isFree("hair", 1), kItemUnlockFree);
}

TEST_F(IRCManagerTest, RelockClearsOnlyVideoUnlocksThatNoOtherKindShares) {
    load({"id,sort,type,coin",
          "video_1,hair,1,",
          "video_2,hair,1,",
          "fans_1,hair,2,-30",
          "free_1,hair,0,",
          "shared,top,2,-10",
          "shared,top,1,"});
    for (const char* id : {"video_1", "fans_1", "free_1", "shared"}) catalogue->purchase(std::string(id));

    EXPECT_EQ(catalogue->relockRewardedItems(), 1);
    auto* store = reopenStore();
    EXPECT_FALSE(store->getBoolForKey("video_1"));
    EXPECT_FALSE(store->getBoolForKey("video_2"));
    EXPECT_TRUE(store->getBoolForKey("fans_1"));
    EXPECT_TRUE(store->getBoolForKey("free_1"));
    EXPECT_TRUE(store->getBoolForKey("shared")) << "paid for with fans";

    // A list handed in directly may hold both kinds under one id, in either order.
    engine::Vector<CSVItem*> items;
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
