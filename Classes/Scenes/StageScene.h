#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DressLayer.h"
#include "ItemUnlockFlow.h"
#include "KLRewardAdsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}  // namespace engine

class IRCAdapter;
class UIButtonLayer;

// The stage design (scene type 5): the concert stage armature in the middle of the screen and a
// slide-in panel with a horizontal item strip. The player goes through six categories in a fixed
// order (bass, drum, floor, microphone, piano, wallpaper), each pick shown on the stage at once
// and written to the game data as a stage element index for the concert. The first pick of a
// category in a visit pays fans and counts a use of the module.
class StageScene : public DressLayer, public KLRewardAdsDelegate {
public:
    static constexpr const char* kLayout = "res/stage.csb";
    static constexpr const char* kArmatureExport = "RigResources/liverig/live.ExportJson";
    static constexpr const char* kArmatureName = "live";
    static constexpr const char* kIdleMovement = "bj";
    static constexpr const char* kRootPath = "ui/stage";
    static constexpr const char* kButtonLayout = "res/btn_ui.csb";
    static constexpr const char* kModuleName = "StageScene";
    static constexpr const char* kAnalyticsEvent = "StageDesignID";
    static constexpr const char* kMusic = "sounds/background/HAPPY_CATCHY.mp3";
    static constexpr const char* kFinishedKey = "isFinishStage";
    static constexpr const char* kPanelIn = "stage_in";
    static constexpr const char* kPanelOut = "stage_out";
    static constexpr const char* kHudAction = "default";
    static constexpr const char* kPanelNode = "stage_table";
    static constexpr const char* kIconNode = "icon";
    static constexpr const char* kLabelNode = "label_Panel";
    static constexpr const char* kNextElementButton = "btn_nextElement";
    static constexpr const char* kNextPicture = "ui/public/button/btn_next.png";
    static constexpr const char* kDonePicture = "ui/public/button/btn_done.png";
    static constexpr int kModelZOrder = 50;
    static constexpr int kBurstZOrder = 100;
    static constexpr int kButtonLayerZOrder = 101;
    static constexpr int kUseCountTotal = 6;
    static constexpr int kMaxFans = 5;

    // The categories in the order the panel offers them.
    static const std::vector<std::string>& categories();
    // The category after this one; the last one (and any unknown) has none and stays.
    static std::string nextCategory(const std::string& category);
    // The stage element index the pick of grid cell `index` (1-based) writes: the instruments
    // store index + 1 (1 stands for "not chosen" in the concert), floor and wallpaper the index.
    // 0 for a category the stage does not know.
    static int64_t elementIndexFor(const std::string& category, long index);
    // Writes it into the game data; false (nothing written) for an unknown category.
    static bool writeElementIndex(const std::string& category, long index);
    // Where the pick's burst goes, from the stage armature's origin; the origin when unknown.
    static engine::Vec2 burstPosition(const std::string& category);

    // A scene holding a new StageScene as its only child (none when set-up fails).
    static engine::Scene* createScene();
    static StageScene* create();
    bool init() override;

    // Dress layer steps.
    void initModel() override;
    // The floor and the wall as the game data holds them (the first items in a new game): the
    // stage's own bones carry no picture there, and an empty stage reads as unfinished.
    void replaceModel() override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void changeGridData(const std::string& category) override;
    std::string getDressRootPath() override { return kRootPath; }
    void changeClothesWithSpine(const std::string& category, long index, bool hideMissing) override {
        DressLayer::changeClothesWithSpine(category, index, hideMissing);
    }

    void initStageRig();
    void hideInstrument();
    // The panel's category picture (bass keeps the layout's own).
    void changeCheckboxTextrue(const std::string& category);
    void initUi();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    // Settlement closed: back to the map, the task finished, the module recorded, the flag flushed.
    void finishSequence();

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;

    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    const std::map<std::string, bool>& getRewardedCategories() const { return _rewardedCategories; }
    bool isGridWiggling() const { return _gridWiggling; }
    bool isFirstEntrance() const { return _firstEntrance; }

protected:
    StageScene() = default;
    ~StageScene() override;

    IRCAdapter* badgeAdapter() const;

    UIButtonLayer* _buttonLayer = nullptr;  // owned by the UI layer
    bool _firstEntrance = true;
    std::map<std::string, bool> _rewardedCategories;
    bool _gridWiggling = false;
    // Badged cells: the shared unlock flow (store lock, video, price).
    ItemUnlockFlow _unlock;

private:
    void applyItem(GridView* grid, const std::string& category, long index);
    void payFirstChoice(const std::string& category);
    void addBurst(const std::string& category);
    void playTimeline(const char* name);
    void setLastFrame(const std::function<void()>& callback);
    void setNodeVisible(const char* name, bool visible);
    engine::Node* findHudNode(const std::string& name) const;
};
