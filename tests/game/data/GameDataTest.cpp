/*
 * Checks the game-wide state that outlives single scenes: the chosen clothes per model, module
 * stars, held make-up sprites and the timer that brings the share offer back. The tests work on
 * one shared GameData object and step the director by hand, so seconds pass only as frames are
 * run. Clothes start from a table of defaults per model, and the current mode id selects which
 * model is read. Since the object survives from test to test, TearDown has to put back what a test
 * changed.
 */
#include <string>
#include <vector>

#include "DataFixture.h"
#include "GameData.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"

namespace {

class GameDataTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        director->reset();
    }
    // The timer and sprites go first, through shutdown, while the director and the store still
    // exist. The base teardown comes last because it empties the autorelease pool and closes the
    // store. Defaults read from a table are not undone here.
    void TearDown() override {
        data->shutdown();
        data->clearIndexData();
        data->setModeId(1);
        data->shareEnabled = true;
        director->reset();
        DataFixture::TearDown();
    }
    void loadClothes(std::initializer_list<const char*> rows) {
        writeTable(GameData::kDefaultClothesFile, rows);
        data->initConfig(GameData::kDefaultClothesFile);
    }
    // Frames of a tenth of a second for the given seconds.
    void run(double seconds) {
        // The half is added so the cast rounds instead of cutting off. A product that lands just
        // under a whole number, such as 298.99 for 29.9 seconds, still gives 299 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) director->step(0.1f);
    }

    GameData* data = SingleTon<GameData>::getInstance();
    engine::Director* director = engine::Director::getInstance();
};

}  // namespace

// This also holds after other tests have run, because TearDown restores the mode id and the share
// flag.
TEST_F(GameDataTest, RunStartsFromTheDefaults) {
    EXPECT_EQ(data->getModeId(), 1);
    EXPECT_EQ(data->getPkTotalScore(), 0);
    for (int64_t index : {data->getWallpaperIdx(), data->getFloorIdx(), data->getPianoIdx(), data->getDrumIdx(),
                          data->getBassIdx(), data->getMicrophoneIdx()}) {
        EXPECT_EQ(index, 1);
    }
    EXPECT_FALSE(data->getModuleDouble());
    EXPECT_FALSE(data->getFinishModuleTask());
    EXPECT_FALSE(data->getHomeBanner());
    EXPECT_TRUE(data->shareEnabled);
    EXPECT_EQ(data->getDressModel(), nullptr);
    EXPECT_EQ(data->getRecentlyFinishedModuleName(), "");
}

TEST_F(GameDataTest, DefaultClothesTableGivesTypesAndPerModelIndices) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        std::vector<std::string> types;
        GameData::IndexMap model1;
    } cases[] = {
        {"two models", {"modelId,top,bottoms", "1,3,2", "2,5,1"}, {"top", "bottoms"}, {{"top", 3}, {"bottoms", 2}}},
        {"empty header cell ends the types", {"modelId,top,,shoes", "1,4,9,6"}, {"top"}, {{"top", 4}}},
        {"later row of a model wins", {"modelId,top", "1,3", "1,8"}, {"top"}, {{"top", 8}}},
        {"short row and text cells read 0", {"modelId,top,hat", "1,x"}, {"top", "hat"}, {{"top", 0}, {"hat", 0}}},
        {"model not listed", {"modelId,top", "2,3"}, {"top"}, {}},
        {"a number with a tail reads 0", {"modelId,top,hat", "1,3abc,2"}, {"top", "hat"}, {{"top", 0}, {"hat", 2}}},
    };
    // The cases follow each other on the same object without clearing in between, so each load
    // must replace the type names and drop the current clothes of the previous table. The case
    // whose model is not listed would otherwise still show the index of the case before it.
    for (const auto& c : cases) {
        loadClothes(c.rows);
        EXPECT_EQ(data->getTypeNames(), c.types) << c.name;
        EXPECT_EQ(data->getCurModelIndexMap(), c.model1) << c.name;
    }
    EXPECT_TRUE(engine::log::capturedContains("ui/dress/DefaultClothes.csv row 1 column \"top\": \"3abc\""));
    EXPECT_TRUE(engine::log::capturedContains("ui/dress/DefaultClothes.csv row 1 column \"top\": \"x\""));
    // Clearing the log first ties the next message to the table that holds only a header.
    engine::log::clearCaptured();
    loadClothes({"modelId,top"});
    EXPECT_TRUE(engine::log::capturedContains("ui/dress/DefaultClothes.csv has no rows"));
    loadClothes({"modelId,top,bottoms", "1,3,2", "2,5,1"});
    EXPECT_EQ(data->getIndexByType("top"), 3);
    EXPECT_EQ(data->getIndexByType("hat"), 0);
    data->setModeId(2);
    EXPECT_EQ(data->getIndexByType("top"), 5);
    // No row names model 9. It reads as index 0 and an empty map, like a type that is missing from
    // a known model.
    data->setModeId(9);
    EXPECT_EQ(data->getIndexByType("top"), 0);
    EXPECT_TRUE(data->getCurModelIndexMap().empty());

    // An unreadable table is logged and changes nothing.
    data->setModeId(1);
    data->initConfig("ui/dress/missing.csv");
    EXPECT_TRUE(engine::log::capturedContains("csv file has some problems."));
    EXPECT_EQ(data->getIndexByType("top"), 3);
}

TEST_F(GameDataTest, ChosenClothesResetToTheModelsDefaults) {
    // Defaults outlive a reload of the table (only the current clothes are cleared), so this
    // test keeps to a model no other table here names.
    loadClothes({"modelId,top,bottoms", "7,3,2"});
    data->setModeId(7);
    // Without a model argument the index goes to the current mode's model, here 7. The reset then
    // brings "top" back from 7 to its default 3 and removes "hat", which has no default.
    data->insertIndexData("top", 7);
    data->insertIndexData("hat", 2);
    EXPECT_EQ(data->getIndexByType("top"), 7);
    data->resetModelIndex(7);
    EXPECT_EQ(data->getCurModelIndexMap(), (GameData::IndexMap{{"top", 3}, {"bottoms", 2}}));

    // A model without defaults ends with no clothes.
    data->insertIndexData(4, "top", 1);
    data->resetModelIndex(4);
    data->setModeId(4);
    EXPECT_TRUE(data->getCurModelIndexMap().empty());
}

// A second result for a module replaces the first: 6 followed by 9 reads 9, not 15. A module
// without a result reads 0.
TEST_F(GameDataTest, StarsAreOnePerModuleType) {
    data->insertMFinishedStar(GameData::MakeUp, 6);
    data->insertMFinishedStar(GameData::MakeUp, 9);
    EXPECT_EQ(data->getMFinishedStar(GameData::MakeUp), 9);
    EXPECT_EQ(data->getMFinishedStar(GameData::Stage), 0);
    data->clearMFinishedStar();
    EXPECT_EQ(data->getMFinishedStar(GameData::MakeUp), 0);
}

TEST_F(GameDataTest, HeldSpritesAreCountedOnceAndGoAtShutdown) {
    engine::Sprite* face = engine::Sprite::create();
    engine::Sprite* lash = engine::Sprite::create();
    // The test takes its own reference to both sprites, so they stay alive and their counts can
    // still be read after GameData lets go of them.
    face->retain();
    lash->retain();
    const unsigned base = face->getReferenceCount();

    data->setMakeUpSprite(face);
    // Setting the sprite already held must not add a reference. The two slots count separately, so
    // the same sprite in both adds two.
    data->setMakeUpSprite(face);
    EXPECT_EQ(face->getReferenceCount(), base + 1);
    data->setMakeUpSpriteEyelash(face);
    EXPECT_EQ(face->getReferenceCount(), base + 2);
    data->clearMakeUpSprite();
    EXPECT_EQ(face->getReferenceCount(), base);
    EXPECT_EQ(data->getMakeUpSprite(), nullptr);
    EXPECT_EQ(data->getMakeUpSpriteEyelash(), nullptr);

    data->setMakeUpSprite(face);
    data->setMakeUpSprite(lash);
    EXPECT_EQ(face->getReferenceCount(), base);
    EXPECT_EQ(lash->getReferenceCount(), base + 1);
    data->setMakeUpSprite(nullptr);
    EXPECT_EQ(lash->getReferenceCount(), base);

    data->setMakeUpSprite(face);
    data->setMakeUpSpriteEyelash(lash);
    data->shutdown();
    EXPECT_EQ(face->getReferenceCount(), base);
    EXPECT_EQ(lash->getReferenceCount(), base);
    face->release();
    lash->release();
}

// The first run makes 299 steps and stops just short of thirty seconds; two more steps reach 30.1.
// The margins keep the check off the exact boundary, where added float steps are not precise.
TEST_F(GameDataTest, ShareOfferReturnsThirtySecondsAfterAShare) {
    data->shareEnabled = false;
    data->delayResetShareStatus();
    run(29.9);
    EXPECT_FALSE(data->shareEnabled);
    run(0.2);
    EXPECT_TRUE(data->shareEnabled);
    run(60);
    EXPECT_TRUE(data->shareEnabled);

    // Armed while the director is paused: the timer starts paused.
    data->shareEnabled = false;
    director->pause();
    data->delayResetShareStatus();
    director->resume();
    run(40);
    EXPECT_FALSE(data->shareEnabled);

    // Resuming the director did not wake the timer, so its target is resumed by itself. The full
    // 30.1 seconds are needed from here, since the forty seconds spent paused did not count.
    director->getScheduler()->resumeTarget(data);
    run(30.1);
    EXPECT_TRUE(data->shareEnabled);

    // Shutdown removes an armed timer.
    data->shareEnabled = false;
    data->delayResetShareStatus();
    data->shutdown();
    run(40);
    EXPECT_FALSE(data->shareEnabled);
}
