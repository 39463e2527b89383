#pragma once
#include <climits>
#include <cstdint>

#include "GuitarGameBaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

class CommonUILayer;

// The achievement tower: a wide skyline scrolling sideways with one storey per level of the
// level table (at most six, the places the picture has). A storey is a building, a headline under
// it and a board comparing the player's fans with the level's threshold. Reached buildings take a
// tap, which puts the one turning halo behind them. Built once, from the level and fans of the
// moment; only the map button and the back key leave (for the map).
class AchievementScene : public GuitarGameBaseLayer {
public:
    static constexpr const char* kLayoutFile = "res/achievement_light.csb";
    static constexpr const char* kLayoutAnimation = "standby";
    static constexpr const char* kBackground = "Achievement/achievement_bg.jpg";
    static constexpr const char* kLockedBuilding = "Achievement/level%d/1.png";
    static constexpr const char* kReachedBuilding = "Achievement/level%d/3.png";
    static constexpr const char* kLockedHeadline = "ui/achievement/headline_%d_d.png";
    static constexpr const char* kReachedHeadline = "ui/achievement/headline_%d_s.png";
    static constexpr const char* kBoardLayout = "res/plan.csb";
    static constexpr const char* kHaloPicture = "res/assets_ld/achievement/light.png";
    static constexpr const char* kHudLayout = "res/btn_ui.csb";
    static constexpr const char* kMapButton = "btn_map";
    static constexpr const char* kNextButton = "btn_next";
    static constexpr const char* kMusic = "sounds/background/Modern rock with lead.mp3";
    static constexpr const char* kAnalyticsEvent = "GloryTowerID";
    static constexpr const char* kBackAd = "back";
    // The board's nodes: the player's fans, the level's threshold, the bar and the panel.
    static constexpr const char* kFansText = "text_1";
    static constexpr const char* kNeededText = "text_2";
    static constexpr const char* kBar = "bar_2";
    static constexpr const char* kBoardPanel = "bar_Panel";

    static constexpr int kStoreyCount = 6;
    static constexpr int kHaloTag = 1000;
    static constexpr int kHaloZOrder = 10;
    static constexpr int kBuildingTag = 200;  // + storey index (0 .. 5)
    static constexpr int kBuildingZOrder = 20;
    static constexpr int kHeadlineTag = 100;  // + storey index
    static constexpr int kHeadlineZOrder = 30;
    static constexpr int kBoardZOrder = INT_MAX;
    static constexpr float kHaloTurnSeconds = 10.f;

    // Places in the background picture's own space (points from its lower-left corner); storey
    // 1 .. kStoreyCount, the origin (logged) for any other.
    static engine::Vec2 buildingPosition(int storey);
    static engine::Vec2 headlinePosition(int storey);
    // How many storeys the tower shows for a table of that many levels: all of them up to
    // kStoreyCount, none for an empty table.
    static int storeyCount(int32_t maxLevel);
    // What the bar is given: fans over the threshold as a percentage, not capped (it shows full
    // above 100); a threshold of 0 or less (nothing to reach) is full.
    static float barPercent(int32_t fans, int32_t needed);

    // A scene holding a new AchievementScene layer as its only child.
    static engine::Scene* createScene();
    static AchievementScene* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;

    // The board of the storey whose headline is given (its level from the headline's tag);
    // skipped, logged, when the board layout or one of its nodes is missing.
    void addInfoBoard(engine::Node* headline);
    // A reached building's touch: on release, the halo goes behind it.
    void trophyEventCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The HUD's buttons: only the map button does anything.
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    engine::Sprite* getTowerBackground() const { return _towerBackground; }
    CommonUILayer* getHud() const { return _hud; }

protected:
    AchievementScene() = default;
    ~AchievementScene() override;

    void initScrollView();
    void initContent();
    void initUI();

private:
    void leaveToMap();

    engine::ui::ScrollView* _scrollView = nullptr;
    engine::Sprite* _towerBackground = nullptr;
    CommonUILayer* _hud = nullptr;
};
