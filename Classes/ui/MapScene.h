#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuitarGameBaseLayer.h"
#include "KLRewardAdsDelegate.h"
#include "NodeHelper.h"
#include "engine/base/Geometry.h"

namespace engine {
class Armature;
class Bone;
class Scene;
class Sprite;
}  // namespace engine

class UIButtonLayer;

// The hub: the animated town map whose eight invisible areas enter the modules (or open the
// store), the HUD with the to-do notepad, the ranking and home, the wheel and free-store buttons.
// The whole map is locked from its entry until the HUD's "btn_in" ends, and from an accepted tap
// until the module is entered half a second later. When "btn_in" ends the arrival runs: the tick
// of a just-finished module flies to the notepad, then one first-visit guide, or else the ranking,
// the level-reached popup and the hand hint over the concert hall. Engine thread only.
class MapScene : public GuitarGameBaseLayer, public KLRewardAdsDelegate {
public:
    // One row of the module table; the area of row i has the tag i + 1.
    struct _EachModuleLayer {
        int32_t moduleId = 0;   // the scene type entered, 0 the store popup
        std::string boneName;   // the area's name and the movement a tap plays
        std::string voiceFile;  // the module's spoken name; kept, not played here
    };
    using Next = std::function<void()>;

    static constexpr const char* kArmatureFile = "RigResources/map/map.ExportJson";
    static constexpr const char* kArmatureName = "map";
    static constexpr const char* kIdleMovement = "map";
    static constexpr const char* kStoreMovement = "shopping_mall";
    static constexpr const char* kBackgroundBone = "bg";
    static constexpr const char* kBackgroundPicture = "ui/bg/map_bg.jpg";
    static constexpr const char* kHudLayout = "res/map_btn_ui.csb";
    static constexpr const char* kHandLayout = "res/click.csb";
    static constexpr const char* kHandName = "handTip";
    static constexpr const char* kHandTimerKey = "ShowCenterTipAnimation";
    static constexpr const char* kHandBone = "show_center_7";
    static constexpr const char* kFirstEnterKey = "kFirstEnterMapScene";
    static constexpr const char* kGuideToDressKey = "kShouldGuideToDress";
    static constexpr const char* kGuideTodoKey = "kShouldGuideTapTodoList";
    static constexpr const char* kBandNameKey = "BandNameKey";
    static constexpr const char* kNoBandName = "noName";
    static constexpr const char* kDefaultBandName = "Starlight Rockers";
    static constexpr const char* kMapToHomeKey = "mapToHome";
    static constexpr const char* kFansCounterName = "VirtualCurrencyLayerCommonName";
    static constexpr const char* kMusic = "sounds/background/Modern rock with lead.mp3";
    static constexpr const char* kTickPicture = "ui/public/affirm.png";
    static constexpr const char* kTickSound = "sounds/ui/the stars flash.mp3";
    static constexpr const char* kTickParticle = "particle/play.plist";
    static constexpr const char* kModuleParticle = "particle/choose_module.plist";
    static constexpr const char* kPopupSound = "sounds/ui/appear_gift.mp3";
    static constexpr const char* kMakeupMask = "mapMask/map_makeupMask.png";
    static constexpr const char* kMakeupMaskBone = "makeupmask";
    static constexpr const char* kDressMask = "mapMask/map_dressMask.png";
    static constexpr const char* kDressMaskBone = "dressmask";
    static constexpr const char* kGuideTable = "Configs/mapGuideConfig.csv";
    static constexpr const char* kDressTip = "请为我选一套出色的服装吧！";
    static constexpr const char* kTodoTip = "我们查看一下备忘吧!";
    static constexpr const char* kRewardPlacement = "freeElement";
    static constexpr int kAreaCount = 8;
    static constexpr int kAreaZOrder = 100;
    static constexpr int kHudZOrder = 100;
    static constexpr int kHudTag = 100;
    static constexpr int kWheelZOrder = 101;
    static constexpr int kParticleZOrder = 150;
    static constexpr int kTopZOrder = 2147483647;
    static constexpr float kMoveTolerance = 5.f;  // points a single move may travel in x or y
    static constexpr float kEntryDelay = 0.5f;
    static constexpr double kTickSecondsPerPoint = 0.00125;
    static constexpr float kHandSeconds = 3.f;

    // The module table, in tag order.
    static const std::vector<_EachModuleLayer>& moduleTable();
    // The areas' boxes (lower-left corner and size) in the armature's space, in tag order.
    static const std::vector<engine::Rect>& areaRects();

    static engine::Scene* createScene();
    static MapScene* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;

    void moduleClick(NodeHelper::_EventParams params);
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void showTodoList();
    void showVideoReward();
    void videoButtonEnter();
    void videoButtonExit();

    // The arrival once "btn_in" has ended: the tick, then one guide or the progression chain.
    void onUIEnterTrisitionFinished();
    // The ranking panel when the rank changed, next on its close; else next at once.
    void dealWithRankingChangeEvent(const Next& next);
    // The level-reached popup when the level rose since the last save, next after its reward
    // flight; else (or when the popup cannot be made) next at once.
    void dealWithUpgradeEvent(const Next& next);
    // The hand over the concert hall for 3 s.
    void tipEnterShowCenter();
    // The bone's place in the armature, in world coordinates; the origin (logged) without it.
    engine::Vec2 getBoneWorldPosition(engine::Armature* armature, const std::string& boneName);

    engine::Armature* getMapArmature() const { return _mapArmature; }
    UIButtonLayer* getHud() const { return _hud; }
    const std::map<std::string, std::string>& getFinishedModuleBones() const { return _finishedModuleBones; }

protected:
    MapScene();
    ~MapScene() override;

    void initMapArmature();
    void initEventLayer();
    void initUI();
    // Half a second after an accepted tap.
    void enterModule(int32_t moduleId, const engine::Vec2& location);
    // The last frame of "btn_in" (or at once without a HUD timeline).
    void onEntranceEnd();
    void defaultBandName();
    void flyFinishedTick();
    // The guide's mask picture over the bone, or null (logged) without the bone.
    engine::Sprite* guideMask(const char* picture, const char* boneName, const char* step);
    // The map's bone, or null with a log line saying which step is skipped.
    engine::Bone* mapBone(const std::string& name, const char* step) const;
    void playMovement(const std::string& name);

private:
    engine::Armature* _mapArmature = nullptr;
    bool _moved = false;
    UIButtonLayer* _hud = nullptr;
    std::map<std::string, std::string> _finishedModuleBones;
};
