#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GuitarGameBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
class LayerColor;
class Node;
class Scene;
class SkeletonAnimation;
namespace editor {
class ActionTimeline;
}
}  // namespace engine

class UIButtonLayer;

// The live concert (scene type 7): the band on the stage the player designed, the performer in
// the outfit kept from the dress-up scene. After a 3-2-1 count-down the song plays and a clock
// counts down 157 s; lights, particles, notes (a fan each), claps, a photo and taps on the
// performers meanwhile. The clock's end or the next button (shown 5 s into the show) opens the
// statistics panel, whose OK leads back to the map.
class LiveScene : public GuitarGameBaseLayer {
public:
    static constexpr const char* kLayout = "res/live.csb";
    static constexpr const char* kButtonLayout = "res/btn_ui.csb";
    static constexpr const char* kCountDownLayout = "res/count_down.csb";
    static constexpr const char* kStatisticsLayout = "res/statistics.csb";
    static constexpr const char* kBandSkeleton = "RigResources/livespine/skeleton.json";
    static constexpr const char* kBandAtlas = "RigResources/livespine/skeleton.atlas";
    static constexpr const char* kStageExport = "RigResources/liverig/live.ExportJson";
    static constexpr const char* kStageArmature = "live";
    static constexpr const char* kDressSkeleton = "RigResources/dress/skeleton.json";
    static constexpr const char* kDressAtlas = "RigResources/dress/skeleton.atlas";
    static constexpr const char* kNextImage = "ui/public/button/btn_next.png";
    static constexpr const char* kMusicTable = "Configs/liveMusic.csv";
    static constexpr const char* kMusicColumn = "musicFile";
    static constexpr const char* kPhraseFolder = "sounds/liveMusic/";
    static constexpr const char* kSong = "sounds/background/Its Gonna Be Alright.mp3";
    static constexpr const char* kLiveNumberKey = "kUserLiveNumber";
    static constexpr const char* kFinishedKey = "isFinishLive";
    static constexpr const char* kFansCounterName = "VirtualCurrencyLayerCommonName";
    static constexpr const char* kAnalyticsEvent = "ShowCenterID";
    static constexpr const char* kClockTimer = "TimeCountAnimation";
    static constexpr const char* kShowNextTimer = "ShowNextBtn";
    static constexpr const char* kNextButton = "btn_next";
    static constexpr const char* kDoneButton = "btn_done";
    static constexpr const char* kMapButton = "btn_map";
    static constexpr int kStageZOrder = 50;
    static constexpr int kBandZOrder = 51;
    static constexpr int kAreaZOrder = 100;
    static constexpr int kCountDownZOrder = 110;
    static constexpr int kHudZOrder = 150;
    static constexpr int kPanelZOrder = 300;
    static constexpr int kShowSeconds = 157;
    static constexpr int kTicksPerSecond = 100;
    static constexpr int kTicksPerPhrase = 343;
    static constexpr float kClockInterval = 0.01f;
    static constexpr float kNextButtonDelay = 5.f;
    static constexpr float kNoteFlight = 3.f;
    static constexpr float kPhraseDuration = 1.f;
    // Sideways travel within one move that turns a tap on a performer into a drag.
    static constexpr float kTapSlop = 5.f;

    // A scene holding a new LiveScene layer as its only child (none when set-up fails).
    static engine::Scene* createScene();
    static LiveScene* create();
    bool init() override;

    // --- set-up, in the order init runs them ------------------------------------------------
    void initLiveSpine();
    void initLiveRig();
    void initDressSpine();
    void initStageElement();
    void initSpineEventLayer();
    void initUi();
    void layerClick();

    // --- buttons ----------------------------------------------------------------------------
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void changeLight();
    void changeMusic();
    void changeParticle();

    // --- the count-down and the show clock --------------------------------------------------
    void showCountDown();
    void beginTimeAnimation();
    void updateTimeLabel();

    // --- the statistics panel ---------------------------------------------------------------
    void showWellDone();
    void updateModuleUI();
    void onWellDoneBtnClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);

    // --- life cycle -------------------------------------------------------------------------
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // The phrase a note plays at this many timer calls into the show: tick / 343, the last one
    // past the end; -1 with no phrases.
    static int32_t phraseIndex(int32_t tick, size_t phraseCount);

    engine::Armature* getStageArmature() const { return _stageArmature; }
    engine::SkeletonAnimation* getBandSkeleton() const { return _bandSkeleton; }
    engine::SkeletonAnimation* getPerformer() const { return _performer; }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    const engine::Vector<engine::LayerColor*>& getPerformerAreas() const { return _performerAreas; }
    const std::vector<std::string>& getMusicClips() const { return _musicClips; }
    engine::Node* getStatisticsPanel() const { return _statisticsPanel; }
    int32_t getLightCounter() const { return _lightCounter; }
    int32_t getParticleCounter() const { return _particleCounter; }
    int32_t getElapsedSeconds() const { return _elapsedSeconds; }
    int32_t getTickCounter() const { return _tickCounter; }
    bool isShowStarted() const { return _showStarted; }
    bool isShowEnded() const { return _showEnded; }

protected:
    LiveScene();
    ~LiveScene() override;

    // The show start at the count-down's last frame.
    void startShow();
    // The end of the show by the clock or the next button; only the first call acts.
    void endShow();
    // The animation a tap on the area of that name plays.
    void playAreaAnimation(const std::string& areaName);
    // The chosen floor or wallpaper picture (the pattern filled with its index) on the
    // background layer where the stage's bone is.
    void placeStagePicture(const char* bone, const char* pattern, int64_t index);
    // The HUD's next button (the renamed done button); null without one.
    engine::Node* nextButton() const;

    engine::Armature* _stageArmature = nullptr;         // owned by the content layer
    engine::SkeletonAnimation* _bandSkeleton = nullptr;  // owned by the content layer
    // Held by the game data; a child of the band skeleton while this scene shows it.
    engine::SkeletonAnimation* _performer = nullptr;
    UIButtonLayer* _buttonLayer = nullptr;  // owned by the UI layer
    bool _touchMoved = false;
    bool _firstEntrance = true;
    engine::Vector<engine::LayerColor*> _performerAreas;
    int32_t _lightCounter = 1;
    int32_t _particleCounter = 1;
    int32_t _elapsedSeconds = 0;
    engine::Node* _statisticsPanel = nullptr;  // owned by the UI layer
    engine::RefPtr<engine::editor::ActionTimeline> _statisticsTimeline;
    bool _wellDoneShown = false;  // the panel has been built once: later calls do nothing
    std::vector<std::string> _musicClips;
    int32_t _tickCounter = 0;
    // The count-down node while it plays (owned by the UI layer) and its timeline.
    engine::Node* _countDown = nullptr;
    engine::RefPtr<engine::editor::ActionTimeline> _countDownTimeline;
    bool _showStarted = false;
    bool _showEnded = false;
};
