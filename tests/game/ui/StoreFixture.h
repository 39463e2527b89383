/*
 * Prepares a free store for tests: it writes a layout and a reward table, loads the table into the
 * shared manager, and gives helpers that open the store, play through a video and read back the
 * result. The card names in the layout equal the first column of the table, and the helpers find
 * cards, buttons and stored counts by that same name. A row added to one therefore has to be added
 * to the other.
 */
#pragma once
// The free store on the wheel fixture: its layouts and a table with rows of targets 2, 3 and 5,
// one with a reference and two whose target is no positive number.
#include <string>

#include "AdsRewardDataManager.h"
#include "AdsRewardLayer.h"
#include "WheelFixture.h"
#include "engine/ui/LoadingBar.h"

inline std::string freeStoreLayout() {
    std::string cards;
    const char* rows[] = {"video2", "video3", "video5", "locked", "zero", "bad"};
    for (int i = 0; i < 6; ++i) {
        const std::string y = std::to_string(800 - i * 120);
        // The cards are 120 apart, from y 800 for the first down to 200 for the sixth, so their
        // buttons, 60 high, do not overlap. Each card but the first is preceded by a comma, since
        // JSON allows none after the last.
        cards += std::string(i ? "," : "") + R"({"kind": "Node", "name": ")" + rows[i] + R"(", "position": [40, )" + y +
                 R"(], "children": [
          {"kind": "Sprite", "name": "icon", "texture": "box.png", "position": [50, 50]},
          {"kind": "Text", "name": "grade", "position": [200, 50], "text": "0/0"},
          {"kind": "LoadingBar", "name": "LoadingBar_1", "texture": "box.png", "position": [300, 50]},
          {"kind": "Button", "name": "btn_get", "position": [450, 50], "size": [100, 60]},
          {"kind": "Button", "name": "btn_watch", "position": [450, 50], "size": [100, 60]}]})";
    }
    return R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "freestore_root", "size": [640, 960], "children": [
    {"kind": "Node", "name": "bg_1", "children": [)" +
           cards + R"(]},
    {"kind": "Node", "name": "Panel_2", "position": [320, 100], "children": [
      {"kind": "Text", "name": "time", "text": "0"}, {"kind": "Text", "name": "minute", "position": [60, 0], "text": "0"},
      {"kind": "Text", "name": "sec", "position": [120, 0], "text": "0"}]},
    {"kind": "Button", "name": "btn_close", "position": [600, 920], "size": [60, 60]}]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "out", "start": 21, "end": 40}],
    "tracks": []}})";
}

// Inline, so that several test files can include this header and still share one definition.
inline const char* kGetLayoutText = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "get_root", "size": [640, 960], "children": [
    {"kind": "Sprite", "name": "fans", "texture": "box.png", "position": [320, 500]},
    {"kind": "Sprite", "name": "dress_icon", "texture": "box.png", "position": [320, 500]},
    {"kind": "Text", "name": "quantity", "position": [320, 420], "text": "0"}]},
  "timeline": {"duration": 20, "animations": [{"name": "in", "start": 0, "end": 20}], "tracks": []}})";

// The lines end in CRLF, and a trailing comma leaves the reference empty. "video3,,dress,3," is
// thus a row with no description, target 3 and no reference, while "locked" carries the reference
// "shop".
inline const char* kRewardTable =
    "name,description,mode,target,reference\r\n"
    "video2,two videos,dress,2,\r\nvideo3,,dress,3,\r\nvideo5,,dress,5,\r\nlocked,,dress,2,shop\r\n"
    "zero,,dress,0,\r\nbad,,dress,x,\r\n";

class StoreFixture : public WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        writeText("res/freestore.csb", freeStoreLayout());
        writeText("res/get.csb", kGetLayoutText);
        writeText("Configs/AdsRewardConfig.csv", kRewardTable);
        // Has to follow the write above, as the manager reads the file at this point.
        AdsRewardDataManager::getInstance()->loadTable("Configs/AdsRewardConfig.csv");
        videoReady = true;
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test, so its usual table goes back in
        // before the base fixture is taken down.
        AdsRewardDataManager::getInstance()->loadTable(AdsRewardDataManager::kTableFile);
        WheelFixture::TearDown();
    }
    AdsRewardLayer* openStore() {
        AdsRewardLayer* layer = AdsRewardLayer::show(nullptr);
        // The "in" animation ends at frame 20, so 25 frames let the store finish appearing before
        // a test taps it.
        frames(25);
        return layer;
    }
    engine::Node* card(AdsRewardLayer* layer, const std::string& row) {
        return node(node(layer->getRootNode(), "bg_1"), row);
    }
    engine::ui::Widget* button(AdsRewardLayer* layer, const std::string& row, const char* name) {
        // Looks only among the card's direct children. The row has to exist, since its card is
        // used without a check.
        return static_cast<engine::ui::Widget*>(card(layer, row)->getChildByName(name));
    }
    // A watch tap on the row, then the video counted.
    void watch(AdsRewardLayer* layer, const std::string& row) {
        tap(at(button(layer, row, "btn_watch")));
        // The callback carries a placement but no row, so the tap has to come first to tell the
        // store which row the video counts for.
        layer->onAdsRewarded(ADS_TYPE_REWARDED, "freeShop", 1, false);
    }
    // Joins the three texts with spaces, so the untouched layout reads "0 0 0".
    std::string countdown(AdsRewardLayer* layer) {
        engine::Node* panel = node(layer->getRootNode(), "Panel_2");
        return text(panel, "time") + " " + text(panel, "minute") + " " + text(panel, "sec");
    }
    int rowCount(const std::string& row) {
        // The key must match the stored one letter for letter, such as
        // ADS_REWARD_ITEM_PREFIX_video2_COUNT_SUFIX. A result of -1 means that nothing was stored,
        // as opposed to a count of 0.
        return store()->getIntegerForKey(std::string("ADS_REWARD_ITEM_PREFIX_") + row + "_COUNT_SUFIX", -1);
    }
};
