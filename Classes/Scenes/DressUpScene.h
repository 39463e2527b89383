#pragma once
#include <map>
#include <string>
#include <vector>

#include "DressLayer.h"
#include "ItemUnlockFlow.h"
#include "KLRewardAdsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

class UIButtonLayer;

// The boutique (scene type 4): the band member, a skeleton made once a run and kept in the game
// data, is dressed from twelve categories picked in a scrolling column of boxes; the item grid
// slides in beside it. Every choice is recorded in the game data, so the live concert shows the
// same look; the make-up face and the guitar painted in its workshop are put on the model too.
class DressUpScene : public DressLayer, public KLRewardAdsDelegate {
public:
    static constexpr const char* kLayout = "res/dress.csb";
    static constexpr const char* kBackground = "ui/bg/dress_bg.jpg";
    static constexpr const char* kSkeletonFile = "RigResources/dress/skeleton.json";
    static constexpr const char* kAtlasFile = "RigResources/dress/skeleton.atlas";
    static constexpr const char* kGridNode = "dress_table_bg2";
    static constexpr const char* kScrollView = "dress_ScrollView";
    static constexpr const char* kButtonLayout = "res/btn_ui.csb";
    static constexpr const char* kDefaultTimeline = "default";
    static constexpr const char* kPopupIn = "dress_popup_in";
    static constexpr const char* kPopupOut = "dress_popup_out";
    static constexpr const char* kStandbyIn = "dress_popup_standby_in";
    static constexpr const char* kStandbyOut = "dress_popup_standby_out";
    static constexpr const char* kStandbyOutSub = "dress_popup_standby_out_sub";
    static constexpr const char* kModuleName = "DressUpScene";
    static constexpr const char* kAnalyticsEvent = "DressUpID";
    static constexpr const char* kMusic = "sounds/background/HAPPY_CATCHY.mp3";
    static constexpr const char* kFinishedKey = "isFinishDress";
    static constexpr const char* kRenderFile = "guitar_render.png";
    static constexpr const char* kDefaultGuitar = "ui/dress/default_guitar_render.png";
    static constexpr const char* kBrowPicture = "ui/makeup/brow/2.png";
    static constexpr const char* kStarParticle = "particle/dressup_star.plist";
    static constexpr const char* kBlingParticle = "particle/choose_bling.plist";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kDoneSound = "sounds/ui/done.mp3";
    static constexpr int kUseCountTotal = 12;
    static constexpr int kButtonLayerZOrder = 101;
    static constexpr float kModelShift = 70.f;
    static constexpr float kModelShiftSeconds = 1.f;
    static constexpr float kReactionMix = 0.3f;

    // The twelve category boxes of the panel, top to bottom.
    static const std::vector<std::string>& categories();
    // "ui/makeup" for the make-up face's categories (eye, headwear, necklace, earings), else
    // "ui/dress" (the empty text included).
    static std::string rootPathFor(const std::string& category);
    // Where the guitar workshop leaves its picture.
    static std::string guitarRenderPath();

    // A scene holding a new DressUpScene as its only child (an empty scene when set-up fails).
    static engine::Scene* createScene();
    static DressUpScene* create();
    bool init() override;

    // The dress layer's steps.
    void initModel() override;
    void replaceModel() override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    // Badged items are unlocked first (store, video, fans on a second tap in a row); a free,
    // owned or just bought item goes on with a reaction, its category's sparkle and, the first
    // time a category is chosen in a visit, a few fans. An index outside the cells is ignored.
    void itemClick(GridView* grid, long index) override;
    // The category's icons, the marker on the item the model wears (none when it wears none).
    void changeGridData(const std::string& category) override;
    std::string getDressRootPath() override { return rootPathFor(_currentCategory); }
    // The outfit rules: a dress and a top-with-bottoms exclude each other; a top brings back the
    // last bottoms and the reverse; a headwear hides every headwear part first.
    void changeClothesWithSpine(const std::string& category, long index, bool hideMissing) override;

    void initUi();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;
    // The settlement ended: recently finished when the to-do task is done, the map, the flag.
    void finishSequence();
    // Alpha on the slots category_1, category_2, ... up to the first missing one.
    void setSlotsAlpha(const std::string& category, float alpha);
    // The sprite drawn at the scale into a texture of its scaled size (the sprite keeps its own
    // placement); null, logged, without a sprite.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;

    UIButtonLayer* getButtonLayer() const { return _buttons; }
    bool isGridSliding() const { return _gridSliding; }
    bool isPanelOpen() const { return _panelOpen; }
    const std::string& getClosedCategory() const { return _closedCategory; }
    int64_t getSavedTop() const { return _savedTop; }
    int64_t getSavedBottoms() const { return _savedBottoms; }
    int64_t getEye() const { return _eye; }
    bool isFirstEntry() const { return _firstEntry; }
    const std::map<std::string, bool>& getRewardedCategories() const { return _rewardedCategories; }
    const ItemUnlockFlow& getUnlockFlow() const { return _unlock; }

protected:
    DressUpScene() = default;
    ~DressUpScene() override;

    bool _gridSliding = false;
    bool _panelOpen = true;
    std::string _closedCategory;
    int64_t _savedTop = 1;
    int64_t _savedBottoms = 1;
    int64_t _eye = 1;
    UIButtonLayer* _buttons = nullptr;  // owned by the UI layer
    bool _firstEntry = true;
    std::map<std::string, bool> _rewardedCategories;
    ItemUnlockFlow _unlock;

private:
    // A free, owned or just bought item of the category.
    void applyItem(GridView* grid, const std::string& category, long index);
    void addCategoryParticles(const std::string& category);
    void playTimeline(const std::string& name);
    void moveModel(float dx, float seconds);
    // The box inside the scroll view, moved into view when it sticks out.
    void scrollIntoView(engine::Node* box);
    engine::ui::CheckBox* findBox(const std::string& name) const;
    engine::ui::ScrollView* findScrollView() const;
    // The screen swallows touches for the time.
    void lockScreenFor(float seconds);
    // Grid shown at once (no slide), from its end back to its start.
    void popGrid();
};
